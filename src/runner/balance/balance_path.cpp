/*
 * Simulates a player who wins each level once, buying cars in list order as the coins allow.
 */
#include "runner/balance/balance_path.h"

#include "runner/balance/balance_settings.h"

namespace runner {

// With prices 0, 100, 250 and 60 coins a level, the first three levels give cars 0, 0, 1, with 20
// coins left.
std::vector<int> BalancePath::cars(const std::vector<std::int32_t>& prices,
                                   const std::vector<game::RewardsContent::Row>& rewards) {
  std::vector<int> out;
  std::int64_t coins = 0;
  std::size_t owned = 0;  // the dearest car bought; car 0 is always owned
  for (std::size_t kind = 0; kind < BalanceSettings::kKinds; ++kind)
    for (std::size_t level = 0; level < BalanceSettings::kLevels; ++level) {
      while (owned + 1 < prices.size() && prices[owned + 1] <= coins) coins -= prices[++owned];
      out.push_back(static_cast<int>(owned));
      if (kind < rewards.size() && rewards[kind] && level < rewards[kind]->size())
        coins += (*rewards[kind])[level];
    }
  return out;
}

}  // namespace runner
