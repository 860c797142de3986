/*
 * Writes a level number into the registered RewardManager's myindex, overwriting the previous
 * choice; with no manager registered the call does nothing.
 */
#include "game/frontend/levelnum.h"

#include "game/ads/reward_manager.h"

namespace game {

void Levelnum::setIndex(int mynum) {
  if (RewardManager::Instance) RewardManager::Instance->myindex = mynum;
}

const engine::ClassInfo& Levelnum::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<Levelnum>("Levelnum").op("setIndex", &Levelnum::setIndex).build();
  return ci;
}

}  // namespace game
