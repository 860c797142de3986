#pragma once
// What each rewarded offer pays. Coin payouts are measured through the game's own payout code in a
// run of the menu scene; unlocks are named, not priced. Offers no screen shows are listed but never
// counted.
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
    double coins = 0.0;  // per take
    bool shown = true;   // a screen offers it
    bool per_ad = true;  // each take costs one of the day's rewarded ads
    int per_day = 0;     // takes counted among a day's extras
  };

  // Counts a day's takes: the free daily spin once, and the day's ads spent on the shown offer that pays
  // most coins per ad (each may be taken after every ad). Returns the day's extra coins.
  static double count_day(std::vector<Offer>& offers, int ads_per_day);

  // `spin_coins`: the wheel's expected payout per spin; `double_coins`: what the double-payout choice adds
  // to a won race on average.
  static std::vector<Offer> measure(const std::string& content_dir, double spin_coins, double double_coins);
};

}  // namespace runner
