#pragma once
// The buy-as-you-go player: wins the levels in order and, before each level, buys the next car as soon as
// the coins won so far pay for it. A lost race pays nothing, so the car it races each level with follows
// from the payouts and prices alone, whatever its skill.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/content/rewards_content.h"

namespace runner {

class BalancePath {
 public:
  // Per kind and level (kind * 10 + level), every kind in order: the car raced there. Cars are bought in
  // the order of the list, each when the coins left after the earlier ones reach its price.
  static std::vector<int> cars(const std::vector<std::int32_t>& prices,
                               const std::vector<game::RewardsContent::Row>& rewards);
};

}  // namespace runner
