#pragma once
// Every kind of rewarded offer in one table: what a completed rewarded ad pays, chosen by the offering
// button before the ad starts. The dispatcher pays through it, the menu's offer buttons and mode cards
// name kinds from it, and the balance report lists it.
#include <cstdint>
#include <span>
#include <string_view>

namespace game {

class RewardManager;

enum class RewardKind : std::int32_t {
  coins = 0,        // coins on the menu
  car = 1,          // the car shown on car selection
  level = 2,        // the level whose badge was tapped
  second_mode = 3,  // the Time kind
  third_mode = 4,   // the CheckPoint kind
  score_bonus = 5,  // a fixed bonus written into the result label
  none = 6,         // pays nothing through the dispatcher (the wheel's rewarded spin pays itself)
};

struct RewardOffer {
  RewardKind kind;
  std::string_view name;   // in the balance report
  std::string_view where;  // the screen that offers it
  std::string_view pays;   // what the player gets
  bool pays_coins;         // priced in coins by the balance report; unlocks are named, not priced
  bool offered;            // a screen offers it
  // The payout, when the offering screen is in the running scene; nothing otherwise.
  void (*pay)(RewardManager& dispatcher);
};

// Every kind the dispatcher pays, in kind order (`none` has no row).
std::span<const RewardOffer> reward_offers();
// Null for a number that is no paying kind.
const RewardOffer* find_reward_offer(std::int32_t kind);
constexpr std::int32_t reward_id(RewardKind kind) {
  return static_cast<std::int32_t>(kind);
}

}  // namespace game
