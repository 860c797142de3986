/*
 * Assembles the race scene from content: managers, cameras, tracks, HUD and panels, then the
 * prefabs the cars are made from. GameManager is the hub, and the helpers store pointers to what
 * they build in its fields while buttons call back into it by operation name. The steps depend on
 * each other through those fields: the HUD reads the intro video the cameras step made, the
 * rate-us panel hangs on the level-complete panel, and the player prefabs need both the finish
 * camera and the nitro button. Level and race kind come from GameConstants, so they must be chosen
 * before the build.
 */
#include "game/scenes/race_scene_builder.h"

#include <memory>

#include "engine/animation.h"
#include "engine/audio_listener.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/video_player.h"
#include "game/ads/primary_big_banner_ad.h"
#include "game/content/content.h"
#include "game/race/_3d_text.h"
#include "game/race/camera_follow.h"
#include "game/race/car_spawner.h"
#include "game/race/disable_script.h"
#include "game/race/game_manager.h"
#include "game/race/level_manager.h"
#include "game/race/mini_map_controller.h"
#include "game/race/rank_manager.h"
#include "game/race/score_script.h"
#include "game/race/time_line_script.h"
#include "game/race/tutorial_captions.h"
#include "game/race/video_player_controller.h"
#include "game/scenes/car_prefabs.h"
#include "game/scenes/mini_map_builder.h"
#include "game/scenes/reward_panels_builder.h"
#include "game/scenes/settings_panel_builder.h"
#include "game/scenes/sound_player_builder.h"
#include "game/scenes/track_builder.h"
#include "game/scenes/ui_builder.h"
#include "game/scenes/ui_places.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/mobile_controls_view.h"
#include "platform/vehicle/nos_button.h"
#include "platform/vehicle/race_camera.h"
#include "platform/vehicle/touch_control.h"

namespace game {

namespace {

constexpr int kRankLines = 8;  // enough lines for four opponents and then some
constexpr engine::Color kControlColour{0.08f, 0.1f, 0.18f, 0.55f};  // see-through, over the road

// A popup that plays its animation whenever shown and hides itself when the animation ends.
void hide_after_animation(engine::SceneObject& popup, double seconds) {
  // The clip's length is what sets how long the popup stays up: 1.5 seconds for the extra time
  // text, 3 for the finishing place.
  auto& anim = popup.add_component<engine::Animation>();
  anim.add_clip("popup", seconds);
  popup.add_component<DisableScript>();
}

// Has to run before the HUD and the player prefabs are built: it fills gm.video_player, which the
// tutorial captions read, and gm.cineCam, whose CameraFollow the prefabs capture. The timeline
// gets the intro camera and the countdown object from here too.
void build_cameras(engine::Engine& e, GameManager& gm, TimeLineScript& timeline, const RaceTexts& t) {
  engine::SceneObject& race_cam = e.create_object("RaceCamera");
  race_cam.add_component<platform::RaceCamera>();
  auto& cam = race_cam.add_component<engine::Camera>();
  cam.set_enabled(false);  // switched on when the race starts
  gm.vehicleCamera = &cam;

  engine::SceneObject& intro_cam = e.create_object("IntroCamera");
  intro_cam.add_component<engine::Camera>();
  // Position comes before look_at, since the direction to the origin is worked out from where the
  // camera stands.
  intro_cam.transform().set_position({30.0f, 12.0f, -30.0f});
  intro_cam.transform().look_at({0.0f, 0.0f, 0.0f});
  intro_cam.set_active(false);
  timeline.cam = &intro_cam;

  // The intro's countdown texts, timed to the 10-second intro camera.
  UiBuilder ui(e);
  engine::SceneObject& intro = ui.panel("IntroObject", nullptr);
  auto& countdown = intro.add_component<_3DText>();
  // The three waits add up to 6 + 2 + 1.9 = 9.9 seconds, just inside the intro camera's 10.
  // Changing one of them means taking the difference from another.
  countdown.waitTime1 = 6.0f;
  countdown.waitTime2 = 2.0f;
  countdown.waitTime3 = 1.9f;
  constexpr engine::WidgetPlace kCountdown{0.1f, 0.55f, 0.9f, 0.65f};
  // All three texts use the same rectangle, so each appears exactly where the one before it stood.
  countdown.text1 = &UiBuilder::at(ui.label("GetReady", t.get_ready, intro, false).game_object(), kCountdown);
  countdown.text2 = &UiBuilder::at(ui.label("Steady", t.steady, intro, false).game_object(), kCountdown);
  countdown.text3 = &UiBuilder::at(ui.label("Go", t.go, intro, false).game_object(), kCountdown);
  timeline.obj = &intro;

  engine::SceneObject& cine = e.create_object("CineCam");
  cine.add_component<engine::Camera>();
  // The listener starts disabled separately from its object, so activating the finish camera does
  // not by itself switch the listener on.
  cine.add_component<engine::AudioListener>().set_enabled(false);
  cine.add_component<CameraFollow>();  // its target, the player's car, is set when the car is made
  cine.set_active(false);
  gm.cineCam = &cine;

  engine::SceneObject& video = e.create_object("IntroVideo");
  auto& player = video.add_component<engine::VideoPlayer>();
  player.clip = "tutorial";
  player.length = 8.9;
  video.add_component<VideoPlayerController>();  // the video stands still while the race is paused
  video.set_active(false);
  gm.video_player = &video;
}

// The kit's on-screen driving controls: the pedals every scheme shares, and one group per scheme of
// which the chosen one shows (arrows for touch buttons, the wheel, the tilt gauge). Each group covers
// the HUD; the controls sit above the bottom banner, the wheel square on the phone's column.
void build_touch_controls(UiBuilder& ui, engine::SceneObject& hud, const RaceTexts& t) {
  using platform::TouchControlKind;
  using ui_places::kAboveBanner;
  using ui_places::kFill;
  engine::SceneObject& controls = UiBuilder::at(ui.panel("MobileControls", &hud), kFill);
  controls.add_component<platform::MobileControlsView>();
  // Makes one touch area: a tinted backing, the TouchControl that says what it drives, and a label
  // unless the caption is empty. The caption's place is measured inside the control, while the
  // control's own place is measured inside its parent.
  const auto control = [&](const std::string& name, const std::string& caption, TouchControlKind kind,
                           engine::SceneObject& parent, const engine::WidgetPlace& place,
                           const engine::WidgetPlace& caption_place) {
    engine::SceneObject& o = UiBuilder::at(ui.panel(name, &parent), place);
    o.add_component<engine::Image>().color = kControlColour;
    o.add_component<platform::TouchControl>().kind = kind;
    if (!caption.empty()) UiBuilder::at(ui.label("Label", caption, o), caption_place);
  };
  const auto group = [&](const char* name) -> engine::SceneObject& {
    return UiBuilder::at(ui.panel(name, &controls), kFill);
  };
  control("Brake", t.brake, TouchControlKind::Brake, controls, {0.54f, 0.23f, 0.74f, 0.31f},
          {0.05f, 0.25f, 0.95f, 0.75f});
  control("Throttle", t.throttle, TouchControlKind::Throttle, controls, {0.76f, 0.23f, 0.96f, 0.35f},
          {0.05f, 0.3f, 0.95f, 0.7f});
  // With an empty caption no label is made, so the last argument goes unused here.
  control("Wheel", "", TouchControlKind::Wheel, group("SteeringWheel"),
          {0.03f, kAboveBanner + 0.01f, 0.43f, 0.335f}, kFill);
  // Kept in a variable because both arrows belong to one group; calling group() for each would
  // make two panels of the same name.
  engine::SceneObject& buttons = group("TouchButtons");
  constexpr engine::WidgetPlace kArrowCaption{0.05f, 0.15f, 0.95f, 0.85f};
  control("Left", t.steer_left, TouchControlKind::Left, buttons, {0.03f, kAboveBanner + 0.01f, 0.2f, 0.21f},
          kArrowCaption);
  control("Right", t.steer_right, TouchControlKind::Right, buttons,
          {0.22f, kAboveBanner + 0.01f, 0.39f, 0.21f}, kArrowCaption);
  control("TiltGauge", t.tilt, TouchControlKind::Tilt, group("Tilt"),
          {0.08f, kAboveBanner + 0.01f, 0.36f, 0.24f}, {0.1f, 0.3f, 0.9f, 0.7f});
}

// Builds the canvas and hands its widgets to the managers. nos_button is a reference to the
// caller's pointer and is filled in here, so it is only usable once this returns. Later children
// of the canvas cover earlier ones, which makes the order of the sections below part of the
// layout.
void build_hud(engine::Engine& e, GameManager& gm, RankManager& ranks, platform::NosButton*& nos_button,
               const RaceTexts& t) {
  UiBuilder ui(e);
  engine::SceneObject& canvas = ui.canvas();

  engine::SceneObject& hud = ui.panel("GamePlayUI", &canvas, false);
  gm.gamePlay_UI = &hud;
  gm.timerText = &UiBuilder::at(ui.label("TimerText", t.timer, hud), {0.03f, 0.94f, 0.42f, 0.985f, 0.0f});
  gm._position = &UiBuilder::at(ui.label("Position", "", hud), {0.03f, 0.895f, 0.42f, 0.94f, 0.0f});
  gm.nosFillBar = &UiBuilder::at(ui.bar("NosBar", hud), {0.6f, 0.375f, 0.96f, 0.395f});
  engine::Button& nos = UiBuilder::at(ui.button("NosButton", t.nos, hud), {0.76f, 0.12f, 0.96f, 0.21f});
  // Operations are bound by name as strings, which the compiler cannot check, so renaming one on
  // GameManager means changing its bindings here as well.
  nos.bind(gm, "ActivateNos");
  // The same component goes to two users: the game manager through its field, and the player car
  // prefabs through the caller's pointer.
  nos_button = &nos.game_object().add_component<platform::NosButton>();
  gm.nosButton = nos_button;
  // One operation serves both ways: this button passes true to pause, and Resume on the pause
  // panel passes false.
  UiBuilder::at(ui.button("PauseButton", t.pause, hud), {0.44f, 0.93f, 0.56f, 0.985f})
      .bind(gm, "Pause", {engine::Value(true)});
  gm.extraTimeText =
      &UiBuilder::at(ui.label("ExtraTimeText", t.extra_time, hud, false), {0.25f, 0.8f, 0.75f, 0.86f});
  hide_after_animation(gm.extraTimeText->game_object(), 1.5);
  engine::SceneObject& list = UiBuilder::at(ui.panel("RankList", &hud), {0.02f, 0.5f, 0.55f, 0.885f});
  // Lines are added from the top, so txtRanks[0] is "Rank 1" and txtRanks[7] is "Rank 8".
  for (int i = 0; i < kRankLines; ++i)
    ranks.txtRanks.push_back(&ui.label("Rank " + std::to_string(i + 1), "", list, false));
  build_touch_controls(ui, hud, t);

  // The map hangs on the canvas, which is active while the cars spawn and get their icons; the HUD
  // hides its border outside the running race. It comes before the panels, so they cover it.
  gm.miniMap = mini_map_builder::build(canvas);
  // Only the border is kept for hiding, not the whole map canvas, so the controller on the canvas
  // stays active while the map is out of sight.
  if (gm.miniMap) gm._miniMap = gm.miniMap->game_object().find_child("MiniMapBorder");

  // The result and pause panels show with the big banner: everything sits above it.
  engine::SceneObject& pause =
      UiBuilder::at(ui.dialog("PausePanel", &canvas, false), ui_places::kOverBigBanner);
  gm.pause_UI = &pause;
  pause.add_component<PrimaryBigBannerAd>();  // the big banner shows while the game is paused
  ui.title(t.paused, pause);
  ui.button("Resume", t.resume, pause).bind(gm, "Pause", {engine::Value(false)});
  ui.button("Restart", t.restart, pause).bind(gm, "RestartGame");
  ui.button("Home", t.home, pause).bind(gm, "Home");
  ui.button("Settings", t.settings, pause).bind(gm, "Settings", {engine::Value(true)});

  gm.settings_UI =
      &settings_panel_builder::build(ui, canvas, gm, "Settings", {"SettingsPanel", "Sound", "Music", "Close"},
                                     t.settings_panel, ui_places::kOverBigBanner);

  engine::SceneObject& complete =
      UiBuilder::at(ui.dialog("LevelCompletePanel", &canvas, false), ui_places::kOverBigBanner);
  gm.levelComplete_UI = &complete;
  complete.add_component<PrimaryBigBannerAd>();
  UiBuilder::at(ui.title(t.level_complete, complete), {0.05f, 0.87f, 0.95f, 0.97f});
  gm._timeTaken = &UiBuilder::at(ui.label("TimeTaken", "", complete), {0.06f, 0.77f, 0.94f, 0.86f});
  // Each row pairs a caption on the left with its value on the right, meeting at 0.6. Rows are
  // 0.08 high with a 0.01 gap: this one spans 0.68 to 0.76, the coins 0.59 to 0.67.
  UiBuilder::at(ui.label("ScoreCaption", t.reward_caption, complete), {0.08f, 0.68f, 0.6f, 0.76f, 0.0f});
  gm._score = &UiBuilder::at(ui.label("Score", "", complete), {0.6f, 0.68f, 0.92f, 0.76f, 1.0f});
  UiBuilder::at(ui.label("CoinsCaption", t.coins_caption, complete), {0.08f, 0.59f, 0.6f, 0.67f, 0.0f});
  gm.wincoins = &UiBuilder::at(ui.label("Coins", "", complete), {0.6f, 0.59f, 0.92f, 0.67f, 1.0f});
  gm.claim_Btn = &UiBuilder::at(ui.button("Claim", t.claim, complete), {0.05f, 0.03f, 0.48f, 0.18f});
  gm.claim_Btn->bind(gm, "Claim");
  gm.reward_2X_Btn =
      &UiBuilder::at(ui.button("Reward2X", t.double_reward, complete, false), {0.52f, 0.03f, 0.95f, 0.18f});
  gm.reward_2X_Btn->bind(gm, "Reward");
  // The button is reachable both through its own field and through this list, so replacing it
  // means updating both.
  gm.rewardbtns.push_back(&gm.reward_2X_Btn->game_object());

  engine::SceneObject& fail =
      UiBuilder::at(ui.dialog("LevelFailPanel", &canvas, false), ui_places::kOverBigBanner);
  gm.levelFail_UI = &fail;
  fail.add_component<PrimaryBigBannerAd>();
  UiBuilder::at(ui.title(t.level_failed, fail), {0.05f, 0.84f, 0.95f, 0.96f});
  UiBuilder::at(ui.label("CoinsCaption", t.coins_caption, fail), {0.08f, 0.7f, 0.6f, 0.8f, 0.0f});
  gm.failcoins = &UiBuilder::at(ui.label("Coins", "", fail), {0.6f, 0.7f, 0.92f, 0.8f, 1.0f});
  // Shares its operation with Restart on the pause panel, so a change to RestartGame affects both.
  UiBuilder::at(ui.button("Retry", t.retry, fail), {0.15f, 0.47f, 0.85f, 0.64f}).bind(gm, "RestartGame");
  UiBuilder::at(ui.button("Home", t.home, fail), {0.05f, 0.06f, 0.48f, 0.23f}).bind(gm, "Home");
  UiBuilder::at(ui.button("Skip", t.next_level, fail), {0.52f, 0.06f, 0.95f, 0.23f}).bind(gm, "NextLevel");

  // How to play, over the level-0 tutorial video while it runs: below the video's time bar, above the
  // banner, a card at a time.
  engine::SceneObject& tutorial =
      UiBuilder::stack(UiBuilder::at(ui.panel("Tutorial", &canvas), {0.04f, 0.03f, 0.96f, 0.29f}));
  auto& captions = tutorial.add_component<TutorialCaptions>();
  // The lookup works only because the cameras were built first; without a video object the
  // captions get null.
  captions.video = gm.video_player ? gm.video_player->get_component<engine::VideoPlayer>() : nullptr;
  // The cards are pointed to, not copied, which is enough because they are read only within the
  // loop below.
  const std::pair<const char*, const TutorialCard*> cards[] = {
      {"Steer", &t.tutorial_steer}, {"Pedals", &t.tutorial_pedals}, {"Nos", &t.tutorial_nos}};
  for (const auto& [name, card] : cards) {
    engine::SceneObject& o = ui.panel(name, &tutorial, false);
    o.add_component<engine::Image>().raycast_target = false;  // a caption: taps go through it
    ui.title(card->title, o).raycast_target = false;
    ui.message("Label", card->text, o).raycast_target = false;
  }

  // The place popup stays over the result panels, which replace the HUD.
  gm.winPosText = &UiBuilder::at(ui.label("WinPosText", "", canvas, false), {0.1f, 0.8f, 0.9f, 0.88f});
  hide_after_animation(gm.winPosText->game_object(), 3.0);

  // Made last on this canvas, so it lies over the HUD, the map and the result panels.
  engine::SceneObject& loading = ui.dialog("LoadingScreen", &canvas, false);
  ui.message("Label", t.loading, loading);
  gm.loadingScreen = &loading;
}

}  // namespace

void race_scene_builder::build(engine::Engine& e, const Content& content) {
  sound_player_builder::build(e, content);

  engine::SceneObject& controller = e.create_object("GameManager");
  auto& gm = controller.add_component<GameManager>();
  gm.levelManager = &controller.add_component<LevelManager>();
  gm.scoreScript = &controller.add_component<ScoreScript>();
  // An empty row still adds a null entry, so a reward keeps the index it has in content: with the
  // second of three rows empty the list is reward, null, reward. Whoever reads it has to check for
  // null.
  for (const auto& row : content.rewards())
    gm.scoreScript->reward.push_back(row ? std::make_shared<Reward>(Reward{*row}) : nullptr);
  gm.carSpawner = &controller.add_component<CarSpawner>();

  // The Time kind races the countdown of the level's track; the default 10 s serves where none is set.
  const auto level = static_cast<std::size_t>(std::max(0, GameConstants::currentLevel));
  // Clamping comes before the cast, as a negative level would otherwise turn into a huge index: -1
  // becomes 0 and reads the first track. A level past the last track, or a limit of zero, leaves
  // timeRemaining alone.
  if (level < content.tracks().size() && content.tracks()[level].time_limit > 0)
    gm.timeRemaining = content.tracks()[level].time_limit;

  engine::SceneObject& timeline_object = e.create_object("TimeLine");
  auto& timeline = timeline_object.add_component<TimeLineScript>();
  auto& ranks = e.create_object("RankManager").add_component<RankManager>();

  build_cameras(e, gm, timeline, content.texts().race());

  // Every track is built, not just the chosen one, and in content order, so an index into
  // LevelManager's list and one into content.tracks() mean the same level.
  engine::SceneObject& levels = e.create_object("Levels");
  for (const TrackSpec& track : content.tracks())
    gm.levelManager->level.push_back(&track_builder::build(e, track, levels));

  // Stays null until build_hud fills it, which is why the player prefabs are made after the HUD.
  platform::NosButton* nos_button = nullptr;
  build_hud(e, gm, ranks, nos_button, content.texts().race());
  // Dereferences the level-complete panel, so it too must follow build_hud.
  reward_panels_builder::build_rate_us(e, *gm.levelComplete_UI, content);

  // Fetched once and captured by pointer in each player prefab below, so the finish camera object
  // must outlive any spawning of player cars.
  auto* finish_follow = gm.cineCam->get_component<CameraFollow>();
  for (const CarSpec& car : content.player_cars()) {
    engine::Prefab prefab = car_prefabs::player(car, nos_button);
    // Wraps the prefab's own builder so that a spawned car also becomes the finish camera's
    // target. The init capture copies the old builder before the assignment replaces it; calling
    // prefab.build from inside the lambda would refer to a moved-from local. The original runs
    // first, so the car is complete when the camera gets its transform, and if several are spawned
    // the latest one is followed.
    prefab.build = [build = prefab.build, finish_follow](engine::SceneObject& o) {
      build(o);
      finish_follow->target = &o.transform();
    };
    gm.playerCars.push_back(std::move(prefab));
  }
  // The chosen level of the chosen kind sets the opponents' class of car and how well they drive it.
  const int kind = static_cast<int>(GameConstants::raceType);
  // Skill and class are looked up with the same kind and level, so the cars and the way they are
  // driven belong to the same step of difficulty.
  const float skill = content.opponent_levels().skill(kind, GameConstants::currentLevel);
  const int car_class = content.opponent_levels().car_class(kind, GameConstants::currentLevel);
  // Taken by value on purpose: the skill is overwritten for this race, and content's own specs
  // must stay as loaded.
  for (CarSpec car : content.opponents()) {
    // Only an exact class match is kept: with opponents of classes 1, 2, 1 and a wanted class of
    // 1, car_AI gets two prefabs. If none match, it stays empty.
    if (car.car_class != car_class) continue;
    car.skill = skill;
    gm.car_AI.push_back(car_prefabs::opponent(car));
  }
}

}  // namespace game
