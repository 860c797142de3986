#pragma once
// The race payouts of rewards.json: coins per mode (row) and level (column). Loading validates the file
// and names the file and field of the first problem.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/race_kind.h"

namespace game {

class RewardsContent {
 public:
  // Reads DIR/rewards.json; throws ContentError naming the file and field.
  static RewardsContent load(const std::string& dir);

  static constexpr std::size_t modes = kRaceKindCount;  // one row per mode, and a mode per race kind
  static constexpr std::size_t levels = 10;
  using Row = std::optional<std::vector<std::int32_t>>;

  // Four rows (one per mode) of ten levels. A row written as null is missing: the table keeps its place,
  // and a race of that mode pays nothing and logs why.
  const std::vector<Row>& coins() const { return coins_; }

 private:
  std::vector<Row> coins_;
};

}  // namespace game
