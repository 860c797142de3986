/*
 * Ranks cars by counting them over the line and turns the player's crossing into a win, a loss or
 * no result. Both outcomes go through the GameManager, whose levelFail and isGameOver flags stop
 * later crossings from deciding the race again. A separate list keeps the first crossings in order
 * and takes no part in the ranking.
 */
#include "game/race/finish_script.h"

#include <algorithm>

#include "engine/audio_listener.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "game/race/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/race_kind.h"
#include "platform/services/analytics_service.h"
#include "platform/vehicle/race_camera.h"

namespace game {

// Each camera is optional, but a GameManager must exist. The finish camera goes on before the race
// camera goes off.
void FinishScript::switch_to_finish_cameras() {
  GameManager& gm = *GameManager::instance;
  if (finishCam) finishCam->set_active(true);
  if (platform::RaceCamera::instance) platform::RaceCamera::instance->camera_object().set_active(false);
  if (gm.cineCam) {
    gm.cineCam->set_active(true);
    if (auto* listener = gm.cineCam->get_component<engine::AudioListener>()) listener->set_enabled(true);
  }
}

void FinishScript::on_enable() {
  // Room for the whole field, so that no crossing allocates in the middle of the race.
  if (const GameManager* gm = GameManager::instance)
    crossings_.reserve(static_cast<std::size_t>(std::max(0, gm->totalAiCars)) + 1);
}

void FinishScript::on_trigger_enter(engine::Collider& other) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  const engine::SceneObject& car = other.game_object();
  // A car is listed once, however often it comes over the line, so its place in the list is that
  // of its first crossing.
  if ((car.compare_tag("Player") || car.compare_tag("AICar")) &&
      std::find(crossings_.begin(), crossings_.end(), &car) == crossings_.end())
    crossings_.push_back(&car);
  const bool player = car.compare_tag("Player");
  if (player) gm->playerRank += 1;
  // AI cars raise the same counter as the player: two of them first make it 2, and the player's
  // own step makes it 3, which reads "3rd".
  if (car.compare_tag("AICar") && !gm->levelFail) gm->playerRank += 1;

  if (!player || gm->levelFail || gm->isGameOver) return;
  static const char* const kPlaces[] = {"1st", "2nd", "3rd"};
  if (gm->playerRank >= 1 && gm->playerRank <= 3 && gm->winPosText) {
    gm->winPosText->text = kPlaces[gm->playerRank - 1];
    gm->winPosText->game_object().set_active(true);
  }
  // Fourth place or worse is a loss in every kind of race, so this is settled before the kind is
  // looked up.
  if (gm->playerRank > 3) {
    switch_to_finish_cameras();
    gm->LevelFail();
    return;
  }
  const RaceKind* kind = find_race_kind(gm->raceType);
  if (!kind) return;
  // With gates still to be collected the crossing brings no result and the race runs on.
  if (kind->finish == FinishRule::checkpoints && !gm->checkPointsCollected) return;
  switch_to_finish_cameras();
  // Set before LevelComplete(), so that a further trigger entry finds the race already decided.
  gm->isGameOver = true;
  gm->LevelComplete();
  if (kind->analytics.empty()) return;
  const std::string name =
      std::string(kind->analytics) + "_level_complete_no_" + std::to_string(GameConstants::currentLevel);
  platform::AnalyticsService::instance().LogEvent(name);
  engine().log().info(name);
}

const engine::ClassInfo& FinishScript::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<FinishScript>("FinishScript").field("finishCam", &FinishScript::finishCam).build();
  return ci;
}

}  // namespace game
