/*
 * Holds the current reward choice and, when an ad completes, pays it through the offer table. The
 * latest manager to wake is the one callers reach through Instance.
 */
#include "game/ads/reward_manager.h"

#include "game/ads/reward_kind.h"

namespace game {

RewardManager* RewardManager::Instance = nullptr;

void RewardManager::awake() {
  Instance = this;
}

void RewardManager::on_destroy() {
  // A manager that has already been replaced must not clear its successor's registration.
  if (Instance == this) Instance = nullptr;
}

RewardManager::~RewardManager() {
  if (Instance == this) Instance = nullptr;
}

void RewardManager::OnEndRewardedAds() {
  // With _ID at 2 the level row runs and reads myindex; with 6 the lookup gives null and nothing
  // is paid.
  if (const RewardOffer* offer = find_reward_offer(_ID)) offer->pay(*this);
}

const engine::ClassInfo& RewardManager::info() {
  using R = RewardManager;
  static const engine::ClassInfo ci = engine::ClassBuilder<R>("RewardManager")
                                          .instance(&R::Instance)
                                          .op("OnEndRewardedAds", &R::OnEndRewardedAds)
                                          .field("_ID", &R::_ID)
                                          .field("myindex", &R::myindex)
                                          .field("_score", &R::_score)
                                          .field("score", &R::score)
                                          .field("rewardbtn", &R::rewardbtn)
                                          .build();
  return ci;
}

}  // namespace game
