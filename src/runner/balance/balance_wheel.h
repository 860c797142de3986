#pragma once
// The reward wheel's odds, counted over every draw the wheel can make with the given weights, and its
// expected payout per spin.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rewards/spin_item.h"

namespace runner {

class BalanceWheel {
 public:
  static constexpr int kDraws = 1000;  // the wheel draws uniformly from 0 to 999

  struct Slice {
    std::string text;
    std::int32_t chance = 0;
    std::int32_t coins = 0;
    int draws = 0;  // of the kDraws that land on the slice
    double probability() const { return static_cast<double>(draws) / kDraws; }
  };

  explicit BalanceWheel(const std::vector<game::SpinItem>& items);

  const std::vector<Slice>& slices() const { return slices_; }
  double expected_coins() const;
  // Slices that no draw can land on.
  std::vector<std::size_t> impossible() const;

 private:
  std::vector<Slice> slices_;
};

}  // namespace runner
