#include "game/scenes/race_scene_builder.h"

#include <memory>

#include "engine/animation.h"
#include "engine/audio_listener.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/image.h"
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
  auto& anim = popup.add_component<engine::Animation>();
  anim.add_clip("popup", seconds);
  popup.add_component<DisableScript>();
}

void build_cameras(engine::Engine& e, GameManager& gm, TimeLineScript& timeline, const RaceTexts& t) {
  engine::SceneObject& race_cam = e.create_object("RaceCamera");
  race_cam.add_component<platform::RaceCamera>();
  auto& cam = race_cam.add_component<engine::Camera>();
  cam.set_enabled(false);  // switched on when the race starts
  gm.vehicleCamera = &cam;

  engine::SceneObject& intro_cam = e.create_object("IntroCamera");
  intro_cam.add_component<engine::Camera>();
  intro_cam.transform().set_position({30.0f, 12.0f, -30.0f});
  intro_cam.transform().look_at({0.0f, 0.0f, 0.0f});
  intro_cam.set_active(false);
  timeline.cam = &intro_cam;

  // The intro's countdown texts, timed to the 10-second intro camera.
  UiBuilder ui(e);
  engine::SceneObject& intro = ui.panel("IntroObject", nullptr);
  auto& countdown = intro.add_component<_3DText>();
  countdown.waitTime1 = 6.0f;
  countdown.waitTime2 = 2.0f;
  countdown.waitTime3 = 1.9f;
  countdown.text1 = &ui.label("GetReady", t.get_ready, intro, false).game_object();
  countdown.text2 = &ui.label("Steady", t.steady, intro, false).game_object();
  countdown.text3 = &ui.label("Go", t.go, intro, false).game_object();
  timeline.obj = &intro;

  engine::SceneObject& cine = e.create_object("CineCam");
  cine.add_component<engine::Camera>();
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
// which the chosen one shows (arrows for touch buttons, the wheel, the tilt gauge).
void build_touch_controls(UiBuilder& ui, engine::SceneObject& hud, const RaceTexts& t) {
  using platform::TouchControlKind;
  engine::SceneObject& controls = ui.panel("MobileControls", &hud);
  controls.add_component<platform::MobileControlsView>();
  const auto control = [&](const std::string& name, const std::string& caption, TouchControlKind kind,
                           engine::SceneObject& parent) {
    engine::SceneObject& o = ui.panel(name, &parent);
    o.add_component<engine::Image>().color = kControlColour;
    o.add_component<platform::TouchControl>().kind = kind;
    if (!caption.empty()) ui.label("Label", caption, o);
  };
  control("Brake", t.brake, TouchControlKind::Brake, controls);
  control("Throttle", t.throttle, TouchControlKind::Throttle, controls);
  control("Wheel", "", TouchControlKind::Wheel, ui.panel("SteeringWheel", &controls));
  engine::SceneObject& buttons = ui.panel("TouchButtons", &controls);
  control("Left", t.steer_left, TouchControlKind::Left, buttons);
  control("Right", t.steer_right, TouchControlKind::Right, buttons);
  control("TiltGauge", t.tilt, TouchControlKind::Tilt, ui.panel("Tilt", &controls));
}

void build_hud(engine::Engine& e, GameManager& gm, RankManager& ranks, platform::NosButton*& nos_button,
               const RaceTexts& t) {
  UiBuilder ui(e);
  engine::SceneObject& canvas = ui.panel("Canvas", nullptr);

  engine::SceneObject& hud = ui.panel("GamePlayUI", &canvas, false);
  gm.gamePlay_UI = &hud;
  gm.timerText = &ui.label("TimerText", t.timer, hud);
  gm._position = &ui.label("Position", "", hud);
  gm.nosFillBar = &ui.bar("NosBar", hud);
  engine::Button& nos = ui.button("NosButton", t.nos, hud);
  nos.bind(gm, "ActivateNos");
  nos_button = &nos.game_object().add_component<platform::NosButton>();
  gm.nosButton = nos_button;
  ui.button("PauseButton", t.pause, hud).bind(gm, "Pause", {engine::Value(true)});
  gm.extraTimeText = &ui.label("ExtraTimeText", t.extra_time, hud, false);
  hide_after_animation(gm.extraTimeText->game_object(), 1.5);
  engine::SceneObject& list = ui.panel("RankList", &hud);
  for (int i = 0; i < kRankLines; ++i)
    ranks.txtRanks.push_back(&ui.label("Rank " + std::to_string(i + 1), "", list, false));
  build_touch_controls(ui, hud, t);

  // The map hangs on the canvas, which is active while the cars spawn and get their icons; the HUD
  // hides its border outside the running race. It comes before the panels, so they cover it.
  gm.miniMap = mini_map_builder::build(canvas);
  if (gm.miniMap) gm._miniMap = gm.miniMap->game_object().find_child("MiniMapBorder");

  engine::SceneObject& pause = ui.dialog("PausePanel", &canvas, false);
  gm.pause_UI = &pause;
  pause.add_component<PrimaryBigBannerAd>();  // the big banner shows while the game is paused
  ui.title(t.paused, pause);
  ui.button("Resume", t.resume, pause).bind(gm, "Pause", {engine::Value(false)});
  ui.button("Restart", t.restart, pause).bind(gm, "RestartGame");
  ui.button("Home", t.home, pause).bind(gm, "Home");
  ui.button("Settings", t.settings, pause).bind(gm, "Settings", {engine::Value(true)});

  gm.settings_UI = &settings_panel_builder::build(
      ui, canvas, gm, "Settings", {"SettingsPanel", "Sound", "Music", "Close"}, t.settings_panel);

  engine::SceneObject& complete = ui.dialog("LevelCompletePanel", &canvas, false);
  gm.levelComplete_UI = &complete;
  complete.add_component<PrimaryBigBannerAd>();
  ui.title(t.level_complete, complete);
  gm._timeTaken = &ui.label("TimeTaken", "", complete);
  ui.label("ScoreCaption", t.reward_caption, complete);
  gm._score = &ui.label("Score", "", complete);
  ui.label("CoinsCaption", t.coins_caption, complete);
  gm.wincoins = &ui.label("Coins", "", complete);
  gm.claim_Btn = &ui.button("Claim", t.claim, complete);
  gm.claim_Btn->bind(gm, "Claim");
  gm.reward_2X_Btn = &ui.button("Reward2X", t.double_reward, complete, false);
  gm.reward_2X_Btn->bind(gm, "Reward");
  gm.rewardbtns.push_back(&gm.reward_2X_Btn->game_object());

  engine::SceneObject& fail = ui.dialog("LevelFailPanel", &canvas, false);
  gm.levelFail_UI = &fail;
  fail.add_component<PrimaryBigBannerAd>();
  ui.title(t.level_failed, fail);
  ui.label("CoinsCaption", t.coins_caption, fail);
  gm.failcoins = &ui.label("Coins", "", fail);
  ui.button("Retry", t.retry, fail).bind(gm, "RestartGame");
  ui.button("Home", t.home, fail).bind(gm, "Home");
  ui.button("Skip", t.next_level, fail).bind(gm, "NextLevel");

  // How to play, over the level-0 tutorial video while it runs.
  engine::SceneObject& tutorial = ui.panel("Tutorial", &canvas);
  auto& captions = tutorial.add_component<TutorialCaptions>();
  captions.video = gm.video_player ? gm.video_player->get_component<engine::VideoPlayer>() : nullptr;
  const std::pair<const char*, const TutorialCard*> cards[] = {
      {"Steer", &t.tutorial_steer}, {"Pedals", &t.tutorial_pedals}, {"Nos", &t.tutorial_nos}};
  for (const auto& [name, card] : cards) {
    engine::SceneObject& o = ui.panel(name, &tutorial, false);
    o.add_component<engine::Image>().raycast_target = false;  // a caption: taps go through it
    ui.title(card->title, o).raycast_target = false;
    ui.label("Label", card->text, o).raycast_target = false;
  }

  // The place popup stays over the result panels, which replace the HUD.
  gm.winPosText = &ui.label("WinPosText", "", canvas, false);
  hide_after_animation(gm.winPosText->game_object(), 3.0);

  engine::SceneObject& loading = ui.dialog("LoadingScreen", &canvas, false);
  ui.label("Label", t.loading, loading);
  gm.loadingScreen = &loading;
}

}  // namespace

void race_scene_builder::build(engine::Engine& e, const Content& content) {
  sound_player_builder::build(e, content);

  engine::SceneObject& controller = e.create_object("GameManager");
  auto& gm = controller.add_component<GameManager>();
  gm.levelManager = &controller.add_component<LevelManager>();
  gm.scoreScript = &controller.add_component<ScoreScript>();
  for (const auto& row : content.rewards())
    gm.scoreScript->reward.push_back(row ? std::make_shared<Reward>(Reward{*row}) : nullptr);
  gm.carSpawner = &controller.add_component<CarSpawner>();

  // The Time kind races the countdown of the level's track; the default 10 s serves where none is set.
  const auto level = static_cast<std::size_t>(std::max(0, GameConstants::currentLevel));
  if (level < content.tracks().size() && content.tracks()[level].time_limit > 0)
    gm.timeRemaining = content.tracks()[level].time_limit;

  engine::SceneObject& timeline_object = e.create_object("TimeLine");
  auto& timeline = timeline_object.add_component<TimeLineScript>();
  auto& ranks = e.create_object("RankManager").add_component<RankManager>();

  build_cameras(e, gm, timeline, content.texts().race());

  engine::SceneObject& levels = e.create_object("Levels");
  for (const TrackSpec& track : content.tracks())
    gm.levelManager->level.push_back(&track_builder::build(e, track, levels));

  platform::NosButton* nos_button = nullptr;
  build_hud(e, gm, ranks, nos_button, content.texts().race());
  reward_panels_builder::build_rate_us(e, *gm.levelComplete_UI, content);

  auto* finish_follow = gm.cineCam->get_component<CameraFollow>();
  for (const CarSpec& car : content.player_cars()) {
    engine::Prefab prefab = car_prefabs::player(car, nos_button);
    prefab.build = [build = prefab.build, finish_follow](engine::SceneObject& o) {
      build(o);
      finish_follow->target = &o.transform();
    };
    gm.playerCars.push_back(std::move(prefab));
  }
  // The chosen level of the chosen kind sets the opponents' class of car and how well they drive it.
  const int kind = static_cast<int>(GameConstants::raceType);
  const float skill = content.opponent_levels().skill(kind, GameConstants::currentLevel);
  const int car_class = content.opponent_levels().car_class(kind, GameConstants::currentLevel);
  for (CarSpec car : content.opponents()) {
    if (car.car_class != car_class) continue;
    car.skill = skill;
    gm.car_AI.push_back(car_prefabs::opponent(car));
  }
}

}  // namespace game
