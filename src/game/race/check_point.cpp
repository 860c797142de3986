/*
 * Reacts to the player's car entering the gate by adding the race kind's bonus seconds to the
 * manager's countdown, then either marks the set as collected or has the container move on to the
 * next gate.
 */
#include "game/race/check_point.h"

#include <cstdio>

#include "engine/collider.h"
#include "engine/engine.h"
#include "game/race/check_points_container.h"
#include "game/race/game_manager.h"
#include "game/state/race_kind.h"

namespace game {

void CheckPoint::on_trigger_enter(engine::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  auto bonus = [gm] {
    const RaceKind* kind = find_race_kind(gm->raceType);
    if (!kind || kind->checkpoint_seconds <= 0.0f) return;
    if (gm->extraTimeText) {
      char text[32];
      // %g drops trailing zeros: 5 reads "+5 SEC" and 7.5 reads "+7.5 SEC".
      std::snprintf(text, sizeof text, "+%g SEC", static_cast<double>(kind->checkpoint_seconds));
      gm->extraTimeText->text = text;
      gm->extraTimeText->game_object().set_active(true);
    }
    gm->timeRemaining += kind->checkpoint_seconds;
  };
  // indx counts from 0, so of 8 gates the one with indx 7 is the last; it hides itself, since
  // NextCheckPoint is not called for it.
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
