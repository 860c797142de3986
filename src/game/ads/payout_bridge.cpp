/*
 * Connects reward callbacks to the controller's events, timers and panels. Both handlers go
 * through the poster's wrap, so their bodies run on the frame thread. The rewarded interstitial
 * works in timed steps: its reward schedules the controller's GrantReward after 0.5 s, and grant()
 * pays, shows the coins panels and schedules TurnOff 1.5 s later.
 */
#include "game/ads/payout_bridge.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/ads/ads_manager.h"
#include "game/ads/reward_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/wallet.h"

namespace game {

namespace {

// Game-time delays of the rewarded interstitial's panels.
constexpr double kGrantDelay = 0.5;
constexpr double kTurnOffAfterGrant = 1.5;
constexpr double kTurnOffNotReady = 1.0;
constexpr double kTurnOffNoFill = 0.8;
constexpr std::int32_t kRewardedInterstitialCoins = 1500;

// A reward amount as the network's text form writes it: "10", "2.5".
std::string amount_text(double amount) {
  // Whole amounts below 1e15 print as integers, which also keeps the cast within range. Others,
  // infinity and NaN included, go to snprintf, so 1e15 itself becomes "1e+15".
  if (std::floor(amount) == amount && std::fabs(amount) < 1e15)
    return std::to_string(static_cast<long long>(amount));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", amount);
  return buf;
}

}  // namespace

std::function<void(const platform::Reward&)> PayoutBridge::primary_reward_handler() {
  return poster_.wrap<platform::Reward>([this](const platform::Reward& reward) {
    ads_.engine().log().info("Rewarded ad granted a reward: " + amount_text(reward.amount) + " " +
                             reward.type);
    ads_.OnUserEarnedReward.raise();
  });
}

// The network's reward amount is ignored: the callback only starts the timer, and grant() pays its
// fixed 1500 coins.
std::function<void(const platform::Reward&)> PayoutBridge::rewarded_interstitial_handler() {
  return poster_.wrap<platform::Reward>(
      [this](const platform::Reward&) { ads_.invoke("GrantReward", kGrantDelay); });
}

void PayoutBridge::pay_secondary_completion() {
  if (RewardManager::Instance) RewardManager::Instance->OnEndRewardedAds();
}

void PayoutBridge::grant() {
  AdsManager::set_overlay(ads_.coinsPanel, true);
  AdsManager::set_overlay(ads_.coinsAnim, true);
  // Paid into the balance the game shows and spends, not into a counter nothing reads.
  auto& prefs = ads_.engine().prefs();
  Wallet::add(prefs, ads_.engine().log(), kRewardedInterstitialCoins);
  AdsManager::set_overlay(ads_.rewardedInterstitalScreen, false);
  ads_.invoke("TurnOff", kTurnOffAfterGrant);
}

// Also hides Adsreward, which grant() leaves alone, so this covers paths that end without a
// payout.
void PayoutBridge::turn_off() {
  AdsManager::set_overlay(ads_.coinsPanel, false);
  AdsManager::set_overlay(ads_.coinsAnim, false);
  AdsManager::set_overlay(ads_.rewardedInterstitalScreen, false);
  AdsManager::set_overlay(ads_.Adsreward, false);
}

void PayoutBridge::close_rewarded_interstitial_panel() {
  AdsManager::set_overlay(ads_.rewardedInterstitalScreen, false);
}

void PayoutBridge::turn_off_when_not_ready() {
  ads_.invoke("TurnOff", kTurnOffNotReady);
}

void PayoutBridge::turn_off_when_no_fill() {
  ads_.invoke("TurnOff", kTurnOffNoFill);
}

}  // namespace game
