#pragma once
// The race payouts of rewards.json: coins per mode (row) and level (column). Loading validates the file
// and names the file and field of the first problem.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class RewardsContent {
 public:
  // Reads DIR/rewards.json; throws ContentError naming the file and field.
  static RewardsContent load(const std::string& dir);

  // Four rows (one per mode) of ten levels.
  const std::vector<std::vector<std::int32_t>>& coins() const { return coins_; }

 private:
  std::vector<std::vector<std::int32_t>> coins_;
};

}  // namespace game
