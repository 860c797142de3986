/*
 * Runs the menu scene's screens, coin counter, player badge and camera. Buttons end up in
 * OpenMenus, which shows one screen, hides the others and sets GameConstants::freeCam; Camera_
 * reads that flag on each update to let either the orbit script or the fixed camPos pose drive the
 * camera. The same switch turns the LevelSelection controller on for the level screens and off for
 * the main menu and the car screen. The coin text follows the stored amount every frame, while the
 * portrait, name and flag change only when characterCheck and flagcheck run.
 */
#include "game/frontend/menu.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/ads/ad_placements.h"
#include "game/ads/services_initializer.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/mode.h"
#include "game/frontend/orbit_movement.h"
#include "game/state/game_constants.h"
#include "game/state/pref_keys.h"
#include "game/state/wallet.h"
#include "platform/services/analytics_service.h"
#include "platform/vehicle/mobile_controls.h"

namespace game {

Menu* Menu::instance = nullptr;

namespace {

// A stored number outside its picture list shows the first picture rather than reading past the list.
const engine::Sprite* picture(const std::vector<const engine::Sprite*>& pictures, std::int32_t number,
                              const char* what, engine::Log& log) {
  // With four pictures, 3 is the last number accepted; 4 and -1 both fall through to the warning.
  if (number >= 0 && static_cast<std::size_t>(number) < pictures.size())
    return pictures[static_cast<std::size_t>(number)];
  log.warning(std::string("stored ") + what + " " + std::to_string(number) + " has no picture among " +
              std::to_string(pictures.size()) + "; showing the first");
  // An empty list has no front element, so the result is null here and callers must accept a null
  // sprite.
  return pictures.empty() ? nullptr : pictures.front();
}

// A null entry becomes an empty name instead of being skipped, so each name keeps the index of its
// sprite.
std::vector<std::string> sprite_names(const std::vector<const engine::Sprite*>& sprites) {
  std::vector<std::string> names;
  for (const engine::Sprite* s : sprites) names.push_back(s ? s->name : std::string());
  return names;
}

}  // namespace

void Menu::awake() {
  // A stray second controller steps aside; the registered one keeps running the screens.
  if (instance && instance != this && !instance->removed()) {
    remove();
    return;
  }
  // Also reached when the registered menu is already marked removed, so a new menu can take over
  // before the old one is destroyed.
  instance = this;
}

void Menu::on_destroy() {
  if (instance == this) instance = nullptr;
}

// The stray removed in awake is destroyed as well; the identity test stops it from clearing the
// survivor's registration.
Menu::~Menu() {
  if (instance == this) instance = nullptr;
}

void Menu::start() {
  if (ServicesInitializer::instance) ServicesInitializer::instance->FetchDataAsync();
  AdPlacements::controller().TopAdeptiveBanner();
  // The time scale belongs to the engine, not to this component, so whatever value was in force
  // before is put back to normal speed here.
  engine().time().set_time_scale(1.0);
  engine().log().info("Hello");
  if (SoundManager::instance) SoundManager::instance->PlayAudioClip(Effects::MainMenu);
  GameConstants::currentCar = engine().prefs().get_int(keys::SelectedCar);
  // The main menu is the starting screen, so the level controller stays off until OpenMenus
  // reaches its LevelSelection case.
  set_levelselection_enabled(false);
  characterCheck();
  flagcheck();
  // Stored 0 shows the avatar panel and 1 hides it; any other value leaves the panel as the scene
  // has it.
  const int ad = engine().prefs().get_int(keys::Ad);
  if (ad == 0) show(AvatarPanel, true);
  if (ad == 1) show(AvatarPanel, false);
}

void Menu::update() {
  // Rereading the store every frame means code that changes the coins doesn't have to notify the
  // menu.
  cash = engine().prefs().get_int(keys::Cash);
  if (cashText) cashText->text = std::to_string(cash);
  Camera_();
}

// Switches the controller component, not its scene object, so other components on scripts keep
// running. A missing scripts object or controller makes this a no-op.
void Menu::set_levelselection_enabled(bool enabled) {
  if (!scripts) return;
  if (auto* controller = scripts->get_component<LevelSelection>()) controller->set_enabled(enabled);
}

// Reloads the portrait and name from preferences. Call it again after either is changed, since
// update refreshes only the coins.
void Menu::characterCheck() {
  charactNo = engine().prefs().get_int(keys::avatar);
  charctName = engine().prefs().get_string(keys::name);
  if (nameText) nameText->text = charctName;
  if (CharctImg) CharctImg->sprite = picture(charctersImg, charactNo, "portrait", engine().log());
}

void Menu::flagcheck() {
  flagno = engine().prefs().get_int(keys::flag);
  if (flagimage) flagimage->sprite = picture(flagimages, flagno, "flag", engine().log());
}

// Runs every frame and looks the camera up by tag each time, so no camera pointer is held that
// could go stale.
void Menu::Camera_() {
  engine::SceneObject* camera = engine().find_with_tag("MainCamera");
  if (!camera) return;
  auto* orbit = camera->get_component<OrbitMovement>();
  if (GameConstants::freeCam) {
    if (orbit) orbit->set_enabled(true);
    return;
  }
  // The orbit script goes off before the pose is written; left on, its late_update would overwrite
  // the pose with its own orbit around the target.
  if (orbit) orbit->set_enabled(false);
  // Without camPos the orbit is still off, so the camera simply stays where it last was.
  if (!camPos) return;
  camera->transform().set_position(camPos->transform().position());
  camera->transform().set_rotation(camPos->transform().rotation());
}

// The first three cases each set freeCam, the level controller and all three screens, so they can
// be entered from one another in any order. A new screen has to be hidden in every case, because
// nothing here remembers which one was open.
void Menu::OpenMenus(MenuType _menuType) {
  ButtonClick();
  switch (_menuType) {
    case MenuType::MainMenu:
      GameConstants::freeCam = false;
      set_levelselection_enabled(false);
      show(mainMenu, true);
      show(levelSelection, false);
      show(carSelection, false);
      break;
    case MenuType::LevelSelection:
      GameConstants::freeCam = false;
      set_levelselection_enabled(true);
      show(mainMenu, false);
      show(levelSelection, true);
      show(carSelection, false);
      break;
    case MenuType::CarSelection:
      // The only case that frees the camera; Camera_ acts on the flag at its next update.
      GameConstants::freeCam = true;
      set_levelselection_enabled(false);
      show(mainMenu, false);
      show(levelSelection, false);
      show(carSelection, true);
      break;
    case MenuType::Settings:
      GameConstants::freeCam = false;
      show(mainMenu, false);
      show(levelSelection, false);
      show(carSelection, false);
      show(settings, true);
      break;
  }
}

// The car screen is already in place when the interstitial is requested, so the player comes back
// from the ad to the new screen.
void Menu::CarSelection() {
  OpenMenus(MenuType::CarSelection);
  AdPlacements::controller().ShowInterstialAds();
  platform::AnalyticsService::instance().LogEvent("play_button");
  engine().log().info("play_button");
}

void Menu::MainMenu() {
  OpenMenus(MenuType::MainMenu);
  AdPlacements::remote_gated_interstitial(engine().log(),
                                          "CarSelection_backbutton_inter_ad_active_CarRacing_Torvani");
}

// Returns at once: the coroutine brings up the loading panel, and the level screens open only when
// its wait is over.
void Menu::ModeSelection() {
  start_coroutine(load());
}

engine::Task Menu::load() {
  show(Myloading, true);
  // Real time ignores the time scale, so the loading panel goes away even if the game clock is
  // slowed or stopped.
  co_await engine::wait_realtime(5.0);
  show(Myloading, false);
  OpenMenus(MenuType::LevelSelection);
}

void Menu::CarSelectionModeBack() {
  OpenMenus(MenuType::CarSelection);
  AdPlacements::remote_gated_interstitial(engine().log(),
                                          "ModeSelection_backbutton_inter_ad_active_CarRacing_Torvani");
}

// Toggles just the settings panel over the current screen, unlike the Settings case of OpenMenus,
// which also hides the three main screens and pins the camera.
void Menu::Setting(bool openSettings) {
  ButtonClick();
  show(settings, openSettings);
}

void Menu::ExitPanel(bool _open) {
  ButtonClick();
  show(exitPanel, _open);
  // Closing the panel stops here, so the interstitial is asked for only when it opens.
  if (!_open) return;
  AdPlacements::remote_gated_interstitial(engine().log(), "Exit_inter_ad_active_CarRacing_Torvani");
  engine().log().info("AA");
}

void Menu::QuitGame() {
  ButtonClick();
  engine().application().quit();
}

void Menu::OpenLink(std::string _link) {
  ButtonClick();
  engine().application().open_url(std::move(_link));
}

void Menu::Sound() {
  ButtonClick();
  if (SoundManager::instance) SoundManager::instance->Sound();
}

void Menu::Music() {
  ButtonClick();
  if (SoundManager::instance) SoundManager::instance->Music();
}

void Menu::Controls(int x) {
  ButtonClick();
  platform::MobileControls::set_scheme(std::int64_t{x});
}

void Menu::ShowInterstitialAd() {
  AdPlacements::controller().ShowInterstialAds();
}

void Menu::TestRC() {
  AdPlacements::remote_gated_interstitial(engine().log(), "Levels_inter_ad_active_car_racing_zqv");
}

void Menu::TestRC2() {
  AdPlacements::remote_gated_interstitial(engine().log(), "Levels_inter_ad_active_car_racing_zqv");
}

// Credits a fixed 500 coins through Wallet. The cash member is left alone because update
// overwrites it from the store each frame.
void Menu::addrewardconis() {
  auto& prefs = engine().prefs();
  Wallet::add(prefs, engine().log(), 500);
}

// OpenMenus already calls this, so methods that go through it, such as MainMenu, must not call it
// too or the click plays twice.
void Menu::ButtonClick() {
  if (SoundManager::instance) SoundManager::instance->PlayAudioClip(Effects::Click);
}

// The descriptor is built once, on the first call, and shared afterwards. Scripts and scene data
// find operations and fields by these strings, so renaming a C++ member must not change its
// string. The two picture lists are exposed as sprite names instead of pointers.
const engine::ClassInfo& Menu::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<Menu>("Menu")
          .instance(&Menu::instance)
          .op("OpenMenus", &Menu::OpenMenus)
          .op("CarSelection", &Menu::CarSelection)
          .op("MainMenu", &Menu::MainMenu)
          .op("ModeSelection", &Menu::ModeSelection)
          .op("CarSelectionModeBack", &Menu::CarSelectionModeBack)
          .op("Setting", &Menu::Setting)
          .op("ExitPanel", &Menu::ExitPanel)
          .op("QuitGame", &Menu::QuitGame)
          .op("OpenLink", &Menu::OpenLink)
          .op("Sound", &Menu::Sound)
          .op("Music", &Menu::Music)
          .op("Controls", &Menu::Controls)
          .op("ShowInterstitialAd", &Menu::ShowInterstitialAd)
          .op("TestRC", &Menu::TestRC)
          .op("TestRC2", &Menu::TestRC2)
          .op("addrewardconis", &Menu::addrewardconis)
          .op("ButtonClick", &Menu::ButtonClick)
          .op("characterCheck", &Menu::characterCheck)
          .op("flagcheck", &Menu::flagcheck)
          .op("Camera_", &Menu::Camera_)
          .field("_levelSelection", &Menu::_levelSelection)
          .field("_mode", &Menu::_mode)
          .field("mainMenu", &Menu::mainMenu)
          .field("levelSelection", &Menu::levelSelection)
          .field("carSelection", &Menu::carSelection)
          .field("settings", &Menu::settings)
          .field("exitPanel", &Menu::exitPanel)
          .field("scripts", &Menu::scripts)
          .field("AvatarPanel", &Menu::AvatarPanel)
          .field("SpinerPanel", &Menu::SpinerPanel)
          .field("Myloading", &Menu::Myloading)
          .field("cashText", &Menu::cashText)
          .field("cash", &Menu::cash)
          .field("charctersImg", [](const Menu& m) { return sprite_names(m.charctersImg); })
          .field("CharctImg", &Menu::CharctImg)
          .field("charactNo", &Menu::charactNo)
          .field("charctName", &Menu::charctName)
          .field("nameText", &Menu::nameText)
          .field("flagimages", [](const Menu& m) { return sprite_names(m.flagimages); })
          .field("flagimage", &Menu::flagimage)
          .field("flagno", &Menu::flagno)
          .field("camPos", &Menu::camPos)
          .build();
  return ci;
}

}  // namespace game
