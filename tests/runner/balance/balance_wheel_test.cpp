#include "runner/balance/balance_wheel.h"

#include <gtest/gtest.h>

#include <numeric>

#include "game/content/content.h"

namespace {

std::vector<game::SpinItem> items(const std::vector<int>& weights) {
  std::vector<game::SpinItem> out(weights.size());
  for (std::size_t i = 0; i < weights.size(); ++i) out[i].chance = weights[i];
  return out;
}

TEST(BalanceWheelTest, OddsCountEveryDrawAndAZeroWeightSliceIsImpossible) {
  const runner::BalanceWheel wheel(items({1, 0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  int draws = 0;
  double expected = 0.0;
  for (const auto& s : wheel.slices()) {
    draws += s.draws;
    expected += s.draws * s.coins / 1000.0;
  }
  EXPECT_EQ(draws, 1000);
  EXPECT_EQ(wheel.impossible(), std::vector<std::size_t>{1});
  EXPECT_NEAR(wheel.slices()[2].probability(), 3.0 / 13, 0.002);
  EXPECT_DOUBLE_EQ(wheel.expected_coins(), expected);
}

// The shipped wheel pays about one won race of the first mode per spin (half a race to three races),
// and every slice can still come up.
TEST(BalanceWheelTest, TheShippedWheelPaysAboutOneRaceOfTheFirstMode) {
  const game::Content content = game::Content::load(RACER_TEST_CONTENT);
  const runner::BalanceWheel wheel(content.wheel().items());
  const auto& first = content.rewards().at(0).value();
  const double race = std::accumulate(first.begin(), first.end(), 0.0) / static_cast<double>(first.size());
  EXPECT_TRUE(wheel.impossible().empty());
  EXPECT_GE(wheel.expected_coins(), 0.5 * race);
  EXPECT_LE(wheel.expected_coins(), 3.0 * race);
}

}  // namespace
