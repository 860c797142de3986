#include "game/ads/reward_manager.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/frontend/car_selection.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/menu.h"
#include "game/state/pref_keys.h"
#include "game/state/wallet.h"

namespace game {

RewardManager* RewardManager::Instance = nullptr;

void RewardManager::awake() {
  Instance = this;
}

void RewardManager::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

RewardManager::~RewardManager() {
  if (Instance == this) Instance = nullptr;
}

void RewardManager::OnEndRewardedAds() {
  // A kind whose screen is not in the running scene pays nothing.
  switch (_ID) {
    case 0:
      engine().log().info("coinsReward");
      if (Menu::instance) Menu::instance->addrewardconis();
      break;
    case 1:
      engine().log().info("car1");
      if (CarSelection::Instance) CarSelection::Instance->unlocksingle_Car();
      break;
    case 2:
      if (LevelSelection::Instance) LevelSelection::Instance->unlockWithAD(myindex);
      break;
    case 3:
      if (LevelSelection::Instance) LevelSelection::Instance->mode2unlock();
      break;
    case 4:
      if (LevelSelection::Instance) LevelSelection::Instance->modeunlock3();
      break;
    case 5: {
      auto& prefs = engine().prefs();
      Wallet::add(prefs, engine().log(), 200);
      if (_score) _score->text = std::to_string(score);
      if (rewardbtn) rewardbtn->set_active(false);
      break;
    }
    default:
      break;
  }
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
