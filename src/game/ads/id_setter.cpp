/*
 * Hands an offer button's ID to the current RewardManager, which reads it when the ad completes,
 * so the last choice before then wins.
 */
#include "game/ads/id_setter.h"

#include "game/ads/reward_manager.h"

namespace game {

void IdSetter::GetId() {
  if (RewardManager::Instance) RewardManager::Instance->_ID = ID;
}

const engine::ClassInfo& IdSetter::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<IdSetter>("IdSetter")
                                          .op("GetId", &IdSetter::GetId)
                                          .field("ID", &IdSetter::ID)
                                          .build();
  return ci;
}

}  // namespace game
