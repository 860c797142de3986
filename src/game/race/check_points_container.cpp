/*
 * Numbers the gates under its object, leaves only the first one active and swaps each collected
 * gate for the following one; the total it gives the GameManager is what a CheckPoint compares
 * itself with to tell that it is the last.
 */
#include "game/race/check_points_container.h"

#include "engine/engine.h"
#include "game/race/check_point.h"
#include "game/race/game_manager.h"

namespace game {

void CheckPointsContainer::start() {
  const auto& children = game_object().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    CheckPoint* cp = children[i]->get_component<CheckPoint>();
    if (!cp) {
      engine().log().error("checkpoint set " + game_object().path() + ": child " + children[i]->name() +
                           " is not a checkpoint");
      continue;
    }
    c_Points.push_back(cp);
    cp->indx = static_cast<std::int32_t>(i);
    // Gates are switched off one by one here and the front one is reopened after the loop, which
    // leaves a single gate to drive through.
    children[i]->set_active(false);
  }
  if (!c_Points.empty()) c_Points.front()->game_object().set_active(true);
  if (GameManager::instance)
    GameManager::instance->totalCheckPoints = static_cast<std::int32_t>(children.size());
}

// k is the gate just collected, not the one to open. Of 3 gates, k = 0 hides the first and shows
// the second, k = 2 only hides the last, and an index outside 0 to 2 does nothing.
void CheckPointsContainer::NextCheckPoint(int k) {
  const int count = static_cast<int>(c_Points.size());
  if (k < 0 || k >= count) return;
  c_Points[static_cast<std::size_t>(k)]->game_object().set_active(false);
  if (k < count - 1) c_Points[static_cast<std::size_t>(k + 1)]->game_object().set_active(true);
}

const engine::ClassInfo& CheckPointsContainer::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<CheckPointsContainer>("CheckPointsContainer")
                                          .op("NextCheckPoint", &CheckPointsContainer::NextCheckPoint)
                                          .field("c_Points", &CheckPointsContainer::c_Points)
                                          .build();
  return ci;
}

}  // namespace game
