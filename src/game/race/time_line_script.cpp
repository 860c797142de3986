/*
 * Runs the hand-over from the intro to the race. The start hook silences the background music and
 * may show the intro camera; Go then switches cameras, marks the race as started and starts it
 * through the game manager. Each object it reaches for may be absent, and only that step is then
 * skipped.
 */
#include "game/race/time_line_script.h"

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "game/audio/sound_manager.h"
#include "game/race/game_manager.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/race_camera.h"

namespace game {

TimeLineScript* TimeLineScript::instance = nullptr;

void TimeLineScript::start() {
  instance = this;
  if (SoundManager::instance && SoundManager::instance->bg_audio) SoundManager::instance->bg_audio->stop();
  // Below level 1 the camera object keeps the state it already has.
  if (cam && GameConstants::currentLevel >= 1) cam->set_active(true);
}

void TimeLineScript::on_destroy() {
  // If another instance has started since, the pointer is its own and must stay.
  if (instance == this) instance = nullptr;
}

void TimeLineScript::Go() {
  if (platform::RaceCamera* rc = platform::RaceCamera::instance) {
    rc->camera_object().set_active(true);
    rc->distance = 5.2f;
    rc->height = 1.4f;
  }
  // Switched off even when no race camera was found above.
  if (cam) cam->set_active(false);
  GameManager* gm = GameManager::instance;
  if (gm && gm->playerCar_inScene) {
    if (auto* car = gm->playerCar_inScene->get_component<platform::CarController>())
      car->RecordCameraDistance();
  }
  if (gm) {
    // Both flags are set before StartGame, so whatever it runs already sees a race that is on and
    // not over.
    gm->isGameStarted = true;
    gm->isGameOver = false;
    gm->StartGame();
  }
  if (obj) obj->set_active(false);
}

void TimeLineScript::SetTarget() {
  engine().log().info("AAA");
}

const engine::ClassInfo& TimeLineScript::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<TimeLineScript>("TimeLineScript")
                                          .instance(&TimeLineScript::instance)
                                          .op("Go", &TimeLineScript::Go)
                                          .op("CountDown3", &TimeLineScript::CountDown3)
                                          .op("CountDown2", &TimeLineScript::CountDown2)
                                          .op("CountDown1", &TimeLineScript::CountDown1)
                                          .op("CountDownGo", &TimeLineScript::CountDownGo)
                                          .op("SetTarget", &TimeLineScript::SetTarget)
                                          .field("obj", &TimeLineScript::obj)
                                          .field("cam", &TimeLineScript::cam)
                                          .build();
  return ci;
}

}  // namespace game
