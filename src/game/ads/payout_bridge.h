#pragma once
// Where a watched ad turns into a reward. The primary rewarded video raises the controller's
// OnUserEarnedReward; a completed secondary rewarded show pays through the reward manager of the
// current screen; the rewarded interstitial pays a fixed sum into the balance and runs its coins panel.
#include <functional>

#include "engine/frame_post.h"
#include "platform/ads/ad_types.h"

namespace game {

class AdsManager;

class PayoutBridge {
 public:
  PayoutBridge(AdsManager& ads, const engine::FramePost& poster) : ads_(ads), poster_(poster) {}

  // The reward callbacks handed to a show; they run on the frame thread.
  std::function<void(const platform::Reward&)> primary_reward_handler();
  std::function<void(const platform::Reward&)> rewarded_interstitial_handler();

  void pay_secondary_completion();

  // The rewarded interstitial's panels.
  void grant();     // coins into the balance, the coins panel on, everything off a little later
  void turn_off();  // every panel of the rewarded interstitial off
  void close_rewarded_interstitial_panel();
  void turn_off_when_not_ready();
  void turn_off_when_no_fill();

 private:
  AdsManager& ads_;
  const engine::FramePost& poster_;
};

}  // namespace game
