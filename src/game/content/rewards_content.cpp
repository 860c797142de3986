/*
 * Turns rewards.json into a table of coin payouts indexed by mode and then by level, refusing a
 * wrong shape or an amount out of range.
 */
#include "game/content/rewards_content.h"

#include "game/content/content_reader.h"

namespace game {

RewardsContent RewardsContent::load(const std::string& dir) {
  const ContentReader r = ContentReader::open(dir + "/rewards.json");
  RewardsContent c;
  const auto& rows = r.array_at(r.root(), "reward", "");
  if (rows.size() != modes) r.fail("reward", "needs " + std::to_string(modes) + " rows, one per mode");
  for (std::size_t m = 0; m < rows.size(); ++m) {
    const std::string where = "reward[" + std::to_string(m) + "]";
    // A null row becomes an empty optional so that later modes keep their index: with row 1 null,
    // row 2 is still coins_[2].
    if (rows[m].is_null()) {
      c.coins_.emplace_back(std::nullopt);
      continue;
    }
    if (!rows[m].is_array() || rows[m].size() != levels)
      r.fail(where, "needs ten levels (or null: a missing row)");
    std::vector<std::int32_t> row;
    for (std::size_t l = 0; l < rows[m].size(); ++l) {
      const auto& v = rows[m][l];
      // The type is tested first, then the range on the wide value, before the cast to 32 bits.
      if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
        r.fail(where + "[" + std::to_string(l) + "]", "coins are a whole number from 0 to 1000000");
      row.push_back(static_cast<std::int32_t>(v.get<long long>()));
    }
    c.coins_.push_back(std::move(row));
  }
  return c;
}

}  // namespace game
