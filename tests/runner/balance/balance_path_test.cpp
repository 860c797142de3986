#include "runner/balance/balance_path.h"

#include <gtest/gtest.h>

namespace {

TEST(BalancePathTest, EachCarIsBoughtBeforeTheFirstLevelItsPaymentsCover) {
  // Race pays 100 a level, Time and CheckPoint 1000. Car 1 (250) is bought after three Race wins (300),
  // car 2 (800) once what is left after car 1 reaches 800: 750 at Time 0 is short, 1750 at Time 1 is not.
  // Car 3 stays too dear.
  std::vector<game::RewardsContent::Row> rewards(4, std::vector<std::int32_t>(10, 1000));
  rewards[0] = std::vector<std::int32_t>(10, 100);
  rewards[3] = std::nullopt;  // a missing row pays nothing
  const std::vector<int> cars = runner::BalancePath::cars({0, 250, 800, 1000000}, rewards);
  ASSERT_EQ(cars.size(), 40u);
  EXPECT_EQ(cars[0], 0);
  EXPECT_EQ(cars[2], 0);  // 200 coins
  EXPECT_EQ(cars[3], 1);  // 300: car 1, 50 left
  EXPECT_EQ(cars[10], 1);
  EXPECT_EQ(cars[11], 2);
  EXPECT_EQ(cars[39], 2);
}

}  // namespace
