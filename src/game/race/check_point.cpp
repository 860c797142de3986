#include "game/race/check_point.h"

#include "engine/collider.h"
#include "engine/engine.h"
#include "game/race/check_points_container.h"
#include "game/race/game_manager.h"

namespace game {

void CheckPoint::on_trigger_enter(engine::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  auto bonus = [gm] {
    if (gm->raceType != RaceType::ChampionLeague) return;
    if (gm->extraTimeText) {
      gm->extraTimeText->text = "+5 SEC";
      gm->extraTimeText->game_object().set_active(true);
    }
    gm->timeRemaining += 5.0f;
  };
  if (gm->totalCheckPoints == indx + 1) {
    bonus();
    gm->checkPointsCollected = true;
    game_object().set_active(false);
  } else {
    bonus();
    if (gm->checkPointsContainer) gm->checkPointsContainer->NextCheckPoint(indx);
  }
}

const engine::ClassInfo& CheckPoint::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<CheckPoint>("CheckPoint").field("indx", &CheckPoint::indx).build();
  return ci;
}

}  // namespace game
