/*
 * Finds the wheel's odds by trying each possible draw once through the game's own draw function,
 * so the counts are exact rather than sampled; the other methods only read those counts.
 */
#include "runner/balance/balance_wheel.h"

#include "game/rewards/spin_wheel_manager.h"

namespace runner {

BalanceWheel::BalanceWheel(const std::vector<game::SpinItem>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto prize = game::SpinWheelManager::prize(static_cast<std::int32_t>(i));
    slices_.push_back({items[i].text, items[i].chance, prize ? prize->coins : 0, 0});
  }
  for (int r = 0; r < kDraws; ++r) {
    const int slice = game::SpinWheelManager::draw(items, r);
    // Draws with a negative result are counted for no slice, so the probabilities may add up to
    // less than 1.
    if (slice >= 0) ++slices_[static_cast<std::size_t>(slice)].draws;
  }
}

double BalanceWheel::expected_coins() const {
  double sum = 0.0;
  for (const Slice& s : slices_) sum += s.probability() * s.coins;
  return sum;
}

std::vector<std::size_t> BalanceWheel::impossible() const {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < slices_.size(); ++i)
    if (slices_[i].draws == 0) out.push_back(i);
  return out;
}

}  // namespace runner
