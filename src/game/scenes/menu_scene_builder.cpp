#include "game/scenes/menu_scene_builder.h"

#include <map>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/scrollbar.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "game/ads/id_setter.h"
#include "game/ads/intersistial_ads.h"
#include "game/ads/reward_kind.h"
#include "game/ads/reward_manager.h"
#include "game/ads/rewared_ads_events.h"
#include "game/ads/topadap.h"
#include "game/content/content.h"
#include "game/content/menu_content.h"
#include "game/frontend/car_selection.h"
#include "game/frontend/fixed_touch_field.h"
#include "game/frontend/level.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/levelnum.h"
#include "game/frontend/menu.h"
#include "game/frontend/mode.h"
#include "game/frontend/orbit_movement.h"
#include "game/frontend/scroll.h"
#include "game/frontend/share_app.h"
#include "game/frontend/updatecash.h"
#include "game/race/material_offset_animation.h"
#include "game/race/player_script.h"
#include "game/race/rotate_character_by_touch.h"
#include "game/rewards/spintimer.h"
#include "game/rewards/wheel_shortcut.h"
#include "game/scenes/car_prefabs.h"
#include "game/scenes/reward_panels_builder.h"
#include "game/scenes/settings_panel_builder.h"
#include "game/scenes/sound_player_builder.h"
#include "game/scenes/ui_builder.h"
#include "game/scenes/ui_places.h"
#include "game/state/menu_type.h"
#include "game/state/race_kind.h"

namespace game {

namespace {

using engine::SceneObject;
using engine::Value;
using engine::WidgetPlace;
using ui_places::kBack;
using ui_places::kCoins;
using ui_places::kFill;
using ui_places::kLoadingStrip;

const MenuContent& menu_content(const Content& content) {
  return content.menu();
}

void place(SceneObject& o, const Pose& pose) {
  o.transform().set_position(pose.position);
  o.transform().set_euler_angles(pose.euler);
}

class Builder {
 public:
  Builder(engine::Engine& e, const Content& content)
      : e_(e),
        ui_(e),
        content_(content),
        menu_content_(game::menu_content(content)),
        t_(content.texts().menu()) {}

  void build() {
    sound_player_builder::build(e_, content_);
    build_camera();
    build_showroom();
    SceneObject& controller = e_.create_object("MenuController");
    menu_ = &controller.add_component<Menu>();
    SceneObject& rewards = e_.create_object("RewardManager");
    auto& reward_manager = rewards.add_component<RewardManager>();
    // One bridge per scene: every subscribed copy would pay on every reward.
    rewarded_ = &rewards.add_component<RewaredAdsEvents>();
    rewarded_->onRewardedAdsDisplayed.add(reward_manager, "OnEndRewardedAds");

    // The level-selection controller stands after the screens in the hierarchy, so that on the first
    // frame of mode selection the cards' cover step runs before its own (a rewarded CheckPoint unlock
    // keeps the cover off).
    canvas_ = &ui_.canvas();
    stretch(*canvas_);
    SceneObject& scripts = e_.create_object("Scripts");
    levels_ = &scripts.add_component<LevelSelection>();
    levels_->set_enabled(false);  // the menu's screen switch enables it
    menu_->scripts = &scripts;
    menu_->_levelSelection = levels_;

    build_main_menu();
    build_car_selection();
    build_level_selection();
    build_settings();
    build_overlays();
  }

 private:
  static void stretch(SceneObject& o) {
    auto* rect = o.get_component<engine::RectTransform>();
    rect->anchor_min = {0.0f, 0.0f};
    rect->anchor_max = {1.0f, 1.0f};
    rect->size_delta = {0.0f, 0.0f};
  }

  template <class W>
  static W& at(W& widget, const WidgetPlace& place) {
    return UiBuilder::at(widget, place);
  }

  template <class T>
  T& on_button(engine::Button& b) {
    return b.game_object().add_component<T>();
  }

  // --- the 3D part: camera, stand and display cars ---

  void build_camera() {
    SceneObject& pose = e_.create_object("CameraPose");
    place(pose, menu_content_.camera());
    cam_pos_ = &pose;
    camera_ = &e_.create_object("Main Camera");
    camera_->set_tag("MainCamera");
    camera_->add_component<engine::Camera>();
    place(*camera_, menu_content_.camera());
  }

  void build_showroom() {
    SceneObject& showroom = e_.create_object("Showroom");
    SceneObject& stand = e_.create_object("CarStand", &showroom);
    place(stand, menu_content_.stand());
    cars_ = &showroom.add_component<CarSelection>();
    cars_->carPos = &stand;
    for (const CarSpec& tuning : content_.player_cars()) {
      SceneObject& car = e_.create_object(tuning.name, &showroom);
      auto& script = car.add_component<PlayerScript>();
      car_prefabs::tune(script, tuning);
      car.add_component<Rotate_CharacterByTouch>();  // a swipe turns the shown car on its stand
      car.set_active(false);  // the car screen shows the selected one on its first frame
      cars_->vehicle.push_back(&script);
    }

    // The stand's lit floor: its glow texture slides along, a sawtooth, forever.
    SceneObject& floor = e_.create_object("StandFloor", &stand);
    floor.add_component<engine::Renderer>(std::vector<engine::Material>{
        {.name = "Floor"}, {.name = "Rim"}, {.name = "Trim"}, {.name = "Glow"}});
    floor.add_component<MaterialOffsetAnimation>();

    auto& orbit = camera_->add_component<OrbitMovement>();
    orbit.target = &stand;
    orbit.distance = menu_content_.orbit_distance();
    orbit.ypos = menu_content_.orbit_height();
  }

  // --- screens ---

  void build_main_menu() {
    SceneObject& main = ui_.panel("MainMenu", canvas_);
    menu_->mainMenu = &main;
    main.add_component<topadap>();  // a fresh top banner each time the menu starts
    at(ui_.title(menu_content_.texts().title, main), {0.05f, 0.86f, 0.95f, 0.95f});

    SceneObject& badge = at(ui_.panel("PlayerBadge", &main), {0.03f, 0.77f, 0.55f, 0.85f});
    menu_->CharctImg =
        &at(ui_.panel("Portrait", &badge), {0.0f, 0.0f, 0.3f, 1.0f}).add_component<engine::Image>();
    menu_->nameText = &at(ui_.label("PlayerName", "", badge), {0.33f, 0.5f, 1.0f, 1.0f, 0.0f});
    menu_->flagimage =
        &at(ui_.panel("Flag", &badge), {0.33f, 0.05f, 0.55f, 0.45f}).add_component<engine::Image>();
    menu_->charctersImg = menu_content_.portraits();
    menu_->flagimages = menu_content_.flags();

    menu_->cashText = &at(ui_.label("Coins", "0", main), {0.6f, 0.78f, 0.96f, 0.84f, 1.0f});
    at(ui_.button("Play", t_.play, main), {0.25f, 0.23f, 0.75f, 0.32f}).bind(*menu_, "CarSelection");
    // A row of small buttons above the banner.
    const auto small = [](float x0, float x1) { return WidgetPlace{x0, 0.13f, x1, 0.19f}; };
    at(ui_.button("SettingsButton", t_.settings, main), small(0.02f, 0.2f))
        .bind(*menu_, "Setting", {Value(true)});
    at(ui_.button("ExitButton", t_.exit, main), small(0.82f, 0.98f)).bind(*menu_, "ExitPanel", {Value(true)});
    engine::Button& share = at(ui_.button("Share", t_.share, main), small(0.22f, 0.4f));
    auto& sharer = on_button<ShareApp>(share);
    sharer.subject = menu_content_.share_subject();
    sharer.body = menu_content_.share_body();
    share.bind(sharer, "shareText");
    // The way back to the reward wheel after the first-run welcome, under the coins and clear of the car
    // stand; its badge shows while a spin is due.
    engine::Button& wheel = at(ui_.button("WheelButton", t_.wheel_title, main), {0.62f, 0.66f, 0.96f, 0.74f});
    wheel_shortcut_ = &on_button<WheelShortcut>(wheel);
    wheel_shortcut_->dueBadge =
        &at(ui_.label("Due", content_.texts().reward_panels().tap_to_spin, wheel.game_object()),
            {0.0f, -0.45f, 1.0f, -0.05f})
             .game_object();
    wheel.bind(*wheel_shortcut_, "OpenWheel");
    at(ui_.button("StorePage", t_.rate_us, main), small(0.42f, 0.6f))
        .bind(*menu_, "OpenLink", {Value(menu_content_.store_link())});
    at(ui_.button("PrivacyPolicy", t_.privacy, main), small(0.62f, 0.8f))
        .bind(*menu_, "OpenLink", {Value(menu_content_.privacy_link())});
  }

  void build_car_selection() {
    SceneObject& screen = ui_.panel("CarSelection", canvas_, false);
    menu_->carSelection = &screen;
    at(ui_.button("BackButton", t_.back, screen), kBack).bind(*menu_, "MainMenu");
    cars_->_cash = &at(ui_.label("Coins", "0", screen), kCoins);

    // The finger drag that turns the camera around the stand.
    SceneObject& touch = ui_.panel("TouchArea", &screen);
    stretch(touch);
    touch.add_component<FixedTouchField>();

    SceneObject& stats = at(ui_.panel("Stats", &screen), {0.06f, 0.78f, 0.6f, 0.9f});
    const auto stat = [&](const char* name, float y0, float y1) {
      return &at(ui_.bar(name, stats, true, engine::WidgetRole::stat), {0.0f, y0, 1.0f, y1});
    };
    cars_->totalSpeed = stat("Speed", 0.7f, 0.95f);
    cars_->braking = stat("Brake", 0.38f, 0.63f);
    cars_->engineTorque = stat("Torque", 0.05f, 0.3f);

    SceneObject& tag = at(ui_.dialog("PriceTag", &screen, false), {0.62f, 0.8f, 0.96f, 0.88f});
    cars_->priceTag = &tag;
    cars_->priceText = &at(ui_.label("Price", "0", tag), {0.05f, 0.1f, 0.95f, 0.9f});
    // A car for sale can be bought or unlocked with a video: the two sit side by side.
    engine::Button& buy = at(ui_.button("Buy", t_.buy, screen, false), {0.04f, 0.12f, 0.48f, 0.21f});
    buy.bind(*cars_, "PurchaseCar");
    cars_->purchase_Button = &buy.game_object();
    engine::Button& unlock =
        at(ui_.button("UnlockWithAd", t_.unlock_with_video, screen, false), {0.52f, 0.12f, 0.96f, 0.21f});
    offer(unlock, reward_id(RewardKind::car));
    cars_->rewardbtn = &unlock.game_object();
    SceneObject& notice = at(ui_.dialog("NotEnoughCoins", &screen, false), {0.1f, 0.46f, 0.9f, 0.53f});
    ui_.message("Text", menu_content_.texts().not_enough_coins, notice);
    cars_->Enoughcash = &notice;

    // Shown for an owned car: on to mode selection, or straight into a race with the current selection.
    SceneObject& race = at(ui_.panel("RaceButtons", &screen, false), {0.04f, 0.12f, 0.96f, 0.22f});
    cars_->Race = &race;
    engine::Button& next = at(ui_.button("Continue", t_.continue_, race), {0.52f, 0.0f, 1.0f, 1.0f});
    next.bind(*cars_, "currentcarevent");
    next.bind(*menu_, "ModeSelection");
    engine::Button& quick = at(ui_.button("QuickRace", t_.quick_race, race), {0.0f, 0.0f, 0.48f, 1.0f});
    quick.bind(*cars_, "currentcarevent");
    quick.bind(*cars_, "LoadingScreen");
    quick.bind(*cars_, "Play");

    engine::Button& prev_arrow = at(ui_.button("PrevCar", t_.previous, screen), {0.02f, 0.55f, 0.14f, 0.62f});
    prev_arrow.bind(*cars_, "PrevCar");
    cars_->prevbtn = &prev_arrow.game_object();
    engine::Button& next_arrow = at(ui_.button("NextCar", t_.next, screen), {0.86f, 0.55f, 0.98f, 0.62f});
    next_arrow.bind(*cars_, "NextCar");
    cars_->nextbtn = &next_arrow.game_object();

    // Three cars a row, so their names read on a phone.
    SceneObject& strip =
        UiBuilder::grid(at(ui_.panel("Thumbnails", &screen), {0.02f, 0.23f, 0.98f, 0.45f}), 3);
    auto& bar =
        at(ui_.panel("ScrollBar", &strip), {0.1f, -0.12f, 0.9f, -0.04f}).add_component<engine::Scrollbar>();
    auto& scroller = strip.add_component<scroll>();
    scroller.scrollbar = &bar;
    const auto& cars = content_.player_cars();
    for (std::size_t i = 0; i < cars.size(); ++i) {
      // Children by position: 0 the highlight of the chosen car, 2 the normal frame.
      engine::Button& thumb = ui_.button(cars[i].name, "", strip);
      SceneObject& o = thumb.game_object();
      at(ui_.label("Chosen", t_.chosen, o, false), {0.05f, 0.67f, 0.95f, 0.98f});
      at(ui_.label("Name", cars[i].name, o), {0.0f, 0.0f, 1.0f, 0.36f});
      at(ui_.panel("Frame", &o), {0.08f, 0.35f, 0.92f, 0.95f}).add_component<engine::Image>();
      cars_->currentcharacterbtn.push_back(
          &at(ui_.label("ForSale", t_.for_sale, o, false).game_object(), {0.05f, 0.36f, 0.95f, 0.66f}));
      thumb.bind(*cars_, "slectcurrentcar", {Value(static_cast<int>(i))});
      cars_->carbutton.push_back(&thumb);
    }

    cars_->loadingScreen = &loading_notice(screen);
  }

  void build_level_selection() {
    SceneObject& root = UiBuilder::stack(ui_.panel("LevelSelection", canvas_, false));
    menu_->levelSelection = &root;
    build_mode_selection(root);
    build_difficulty(root);
    build_level_grid(root);
  }

  void build_mode_selection(SceneObject& root) {
    SceneObject& screen = ui_.panel("ModeSelection", &root);
    levels_->ModeSelection = &screen;
    at(ui_.button("BackButton", t_.back, screen), kBack).bind(*menu_, "CarSelectionModeBack");
    levels_->_casH = &at(ui_.label("Coins", "0", screen), kCoins);

    for (const ModeCard& card_data : menu_content_.modes()) {
      const RaceKind& kind = *find_race_kind(card_data.raceType);  // the content reader checked it
      engine::Button& button = ui_.button(std::string(kind.card), "", screen);
      SceneObject& card = button.game_object();
      UiBuilder::declare(card, engine::WidgetRole::card);
      at(ui_.title(card_data.title, card), {0.05f, 0.84f, 0.95f, 0.97f});
      at(ui_.panel("Thumbnail", &card), {0.08f, 0.3f, 0.92f, 0.82f}).add_component<engine::Image>().sprite =
          card_data.thumbnail;
      auto& mode = card.add_component<Mode>();
      mode.raceType = card_data.raceType;
      mode.totalLevels = card_data.totalLevels;
      mode.fillImage = &at(ui_.bar("Progress", card), {0.08f, 0.17f, 0.7f, 0.25f});
      mode.percentrageText = &at(ui_.label("Percentage", "0 %", card), {0.72f, 0.15f, 0.95f, 0.27f});
      mode.lockedImage = &at(ui_.label("Locked", t_.locked, card, kind.index() != 0).game_object(),
                             {0.08f, 0.45f, 0.92f, 0.65f});
      mode.modebtn = {&button};
      levels_->modes.push_back(&mode);
      menu_->_mode.push_back(&mode);

      if (!kind.card_operation.empty()) button.bind(*levels_, std::string(kind.card_operation));
      if (kind.unlock_offer >= 0) levels_->rewrdbtn.push_back(&mode_offer(card, kind.unlock_offer));
      if (kind.card_covered) {
        SceneObject& cover = at(ui_.dialog("ModeCover", &card), {0.0f, 0.15f, 1.0f, 1.0f});
        // The cover holds the card shut: it takes the taps over the card (a control that cannot be
        // pressed) and leaves the card's own offer to unlock it by video free below it.
        cover.add_component<engine::Image>().color = engine::Color{0.1f, 0.12f, 0.2f, 1.0f};
        cover.add_component<engine::Button>().interactable = false;
        at(ui_.label("Text", menu_content_.texts().mode_cover, cover), {0.06f, 0.3f, 0.94f, 0.7f});
        levels_->cvrmode = &cover;
      }
    }
  }

  SceneObject& mode_offer(SceneObject& card, int kind) {
    engine::Button& b =
        at(ui_.button("UnlockWithAd", t_.unlock_with_video, card), {0.08f, 0.02f, 0.92f, 0.13f});
    offer(b, kind);
    return b.game_object();
  }

  void build_difficulty(SceneObject& root) {
    SceneObject& screen = ui_.panel("Difficulty", &root, false);
    levels_->DifficultyScreen = &screen;
    at(ui_.button("BackButton", t_.back, screen), kBack).bind(*levels_, "DifficultyBack");
    screen.add_component<updatecash>().coins = &at(ui_.label("Coins", "0", screen), kCoins);
    // The usual three choices one under another; any more line up below them.
    constexpr WidgetPlace kChoices[] = {
        {0.2f, 0.6f, 0.8f, 0.7f}, {0.2f, 0.45f, 0.8f, 0.55f}, {0.2f, 0.3f, 0.8f, 0.4f}};
    std::size_t i = 0;
    for (const std::string& choice : menu_content_.difficulties()) {
      engine::Button& b = ui_.button(choice, choice, screen);
      if (i < std::size(kChoices)) at(b, kChoices[i]);
      b.bind(*levels_, "Difficulty");
      ++i;
    }
    levels_->Loadings = &loading_notice(root);
  }

  void build_level_grid(SceneObject& root) {
    SceneObject& grid = ui_.panel("LevelGrid", &root, false);
    levels_->levelSelection = &grid;
    levels_->levelselection = &grid;
    at(ui_.button("BackButton", t_.back, grid), kBack).bind(*levels_, "OpenModeSelection");
    levels_->_cash = &at(ui_.label("Coins", "0", grid), kCoins);

    // The level grids of the kinds share one place, two buttons a row; one shows at a time.
    for (const RaceKind& kind : race_kinds()) {
      SceneObject& panel =
          UiBuilder::grid(at(ui_.panel(std::string(kind.levels_panel), &grid, kind.index() == 0),
                             {0.05f, ui_places::kAboveBanner, 0.95f, 0.88f}),
                          2);
      levels_->modePanels.push_back(&panel);
      for (std::size_t i = 0; i < RewardsContent::levels; ++i)
        build_level_button(panel, kind, static_cast<int>(i));
    }
    levels_->name_mode_panels();
  }

  void build_level_button(SceneObject& panel, const RaceKind& kind, int index) {
    const std::string number = std::to_string(index + 1);
    // Children by position: 0 the caption, 1 the lock overlay (its first child the unlock badge),
    // 2 the indicator of the immediate start.
    engine::Button& button = ui_.button("Level" + number, "Level " + number, panel);
    SceneObject& o = button.game_object();
    auto& level = o.add_component<Level>();
    level.raceType = kind.type;
    level.indx = index;
    level.selectButtonText = o.child(0).get_component<engine::Text>();

    // The caption takes the button's upper half, the lock its lower half; the offer to unlock the level
    // by video takes the whole lock badge.
    SceneObject& locked = at(ui_.label("Locked", t_.locked, o).game_object(), {0.05f, 0.05f, 0.95f, 0.5f});
    engine::Button& badge = at(ui_.button("UnlockWithAd", t_.unlock_with_video, locked), kFill);
    auto& setter = on_button<IdSetter>(badge);
    setter.ID = reward_id(RewardKind::level);
    auto& num = on_button<Levelnum>(badge);
    badge.bind(setter, "GetId");
    badge.bind(num, "setIndex", {Value(index)});
    badge.bind(*rewarded_, "ShowRewaredAd");
    level.lockedImg = &locked;

    at(ui_.label("Starting", t_.starting, o, false), kLoadingStrip);
    level.unlockglow = &at(ui_.label("Glow", t_.play_next, o, false).game_object(), kLoadingStrip);
    level.loadingtext =
        &at(ui_.label("Loading", menu_content_.texts().loading, o, false).game_object(), kLoadingStrip);

    button.bind(level, std::string(kind.level_operation));
    levels_->levelBtns.push_back(&level);
  }

  void build_settings() {
    menu_->settings = &settings_panel_builder::build(
        ui_, *canvas_, *menu_, "Setting", {"Settings", "SoundToggle", "MusicToggle", "CloseButton"},
        t_.settings_panel, {0.04f, 0.3f, 0.96f, 0.86f});
  }

  void build_overlays() {
    SceneObject& exit = ui_.dialog("ExitPanel", canvas_, false);
    menu_->exitPanel = &exit;
    at(ui_.label("Question", menu_content_.texts().exit_question, exit), {0.06f, 0.52f, 0.94f, 0.9f});
    at(ui_.button("Yes", t_.yes, exit), {0.06f, 0.1f, 0.47f, 0.38f}).bind(*menu_, "QuitGame");
    at(ui_.button("No", t_.no, exit), {0.53f, 0.1f, 0.94f, 0.38f}).bind(*menu_, "ExitPanel", {Value(false)});

    SceneObject& loading = loading_notice(*canvas_);
    menu_->Myloading = &loading;
    loading.add_component<IntersistialAds>();  // the wait for mode selection carries an interstitial

    // The player profile and the reward wheel; the menu only shows and hides them.
    SceneObject& avatar = at(ui_.dialog("AvatarPanel", canvas_, false), ui_places::kTallPanel);
    at(ui_.title(t_.profile_title, avatar), {0.05f, 0.9f, 0.95f, 0.98f});
    menu_->AvatarPanel = &avatar;
    SceneObject& spinner = at(ui_.dialog("SpinerPanel", canvas_, false), ui_places::kTallPanel);
    at(ui_.title(t_.wheel_title, spinner), {0.05f, 0.9f, 0.95f, 0.98f});
    menu_->SpinerPanel = &spinner;
    wheel_shortcut_->wheelPanel = &spinner;
    reward_panels_builder::build_avatar_panel(e_, avatar, content_);
    const auto wheel = reward_panels_builder::build_spinner_panel(e_, spinner, content_);
    // The rewarded spin: a kind the dispatcher does not pay, and a bridge of the wheel's own that grants
    // the spin; it listens only while the wheel panel is open.
    auto& wheel_reward = spinner.add_component<RewaredAdsEvents>();
    wheel_reward.onRewardedAdsDisplayed.add(wheel.timer, "watchtospin");
    if (auto* watch = wheel.watch_button.get_component<engine::Button>()) {
      auto& setter = on_button<IdSetter>(*watch);
      setter.ID = reward_id(RewardKind::none);
      watch->bind(setter, "GetId");
      watch->bind(wheel_reward, "ShowRewaredAd");
    }
    menu_->camPos = cam_pos_;
  }

  // A loading notice over `parent`: a strip along its bottom.
  SceneObject& loading_notice(SceneObject& parent) {
    SceneObject& loading = at(ui_.dialog("Loading", &parent, false), kLoadingStrip);
    ui_.message("Text", menu_content_.texts().loading, loading);
    return loading;
  }

  // A rewarded offer: the button chooses its reward kind; the ad request joins it with the ad controller.
  void offer(engine::Button& button, int kind) {
    auto& setter = on_button<IdSetter>(button);
    setter.ID = kind;
    button.bind(setter, "GetId");
    button.bind(*rewarded_, "ShowRewaredAd");
  }

  RewaredAdsEvents* rewarded_ = nullptr;
  WheelShortcut* wheel_shortcut_ = nullptr;
  engine::Engine& e_;
  UiBuilder ui_;
  const Content& content_;
  const MenuContent& menu_content_;
  const MenuScreenTexts& t_;
  SceneObject* canvas_ = nullptr;
  SceneObject* camera_ = nullptr;
  SceneObject* cam_pos_ = nullptr;
  Menu* menu_ = nullptr;
  CarSelection* cars_ = nullptr;
  LevelSelection* levels_ = nullptr;
};

}  // namespace

void menu_scene_builder::build(engine::Engine& engine, const Content& content) {
  Builder(engine, content).build();
}

}  // namespace game
