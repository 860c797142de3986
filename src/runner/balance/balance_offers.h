#pragma once
// What each rewarded offer pays. Coin payouts are measured through the game's own payout code in a
// run of the menu scene; unlocks are named, not priced.
#include <string>
#include <vector>

namespace runner {

class BalanceOffers {
 public:
  struct Offer {
    std::string name;
    std::string reward_kind;  // the dispatcher's kind, or "-" for offers paid elsewhere
    std::string where;
    std::string pays;
    double coins = 0.0;  // per ad watched
    bool daily = false;  // counted among a day's extras (coin offers a player can take each day)
  };

  // `spin_coins`: the wheel's expected payout per spin; `double_coins`: what the double-payout choice adds
  // to a won race on average.
  static std::vector<Offer> measure(const std::string& content_dir, double spin_coins, double double_coins);
};

}  // namespace runner
