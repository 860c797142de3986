#pragma once
// Pays a completed rewarded ad by the reward kind the offering screen chose beforehand (the kinds and
// their payouts are in reward_kind.h); a kind whose screen is not in the running scene pays nothing.
#include <cstdint>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace game {

class RewardManager : public engine::Component {
 public:
  std::int32_t _ID = 0;                      // reward kind of the next payout; kept after a payout
  static RewardManager* Instance;            // registered on creation
  std::int32_t myindex = 0;                  // level that kind 2 unlocks
  engine::Text* _score = nullptr;            // label of kind 5
  std::int32_t score = 0;                    // what kind 5 writes into the label
  engine::SceneObject* rewardbtn = nullptr;  // the button kind 5 hides

  void OnEndRewardedAds();

  // A run that ends without hooks still leaves no registration behind.
  ~RewardManager() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void on_destroy() override;
};

}  // namespace game
