/*
 * Checks how count_day spreads a day's ads over the offers, setting each one's per_day and
 * returning the day's coins.
 */
#include "runner/balance/balance_offers.h"

#include <gtest/gtest.h>

namespace {

TEST(BalanceOffersTest, ADaysAdsGoToTheShownOfferThatPaysMostAndTheFreeSpinComesOnce) {
  std::vector<runner::BalanceOffers::Offer> offers = {
      {"coins", "0", "menu", "coins", 500.0},
      {"hidden", "-", "no screen offers it", "coins", 1500.0, false},
      {"daily spin", "-", "wheel", "a spin", 200.0, true, false},
      {"rewarded spin", "-", "wheel", "a spin", 200.0},
  };
  // The three ads go to coins at 500, not to the hidden 1500; with the free spin's 200 that makes
  // 1700.
  EXPECT_DOUBLE_EQ(runner::BalanceOffers::count_day(offers, 3), 200.0 + 3 * 500.0);
  EXPECT_EQ(offers[0].per_day, 3);
  EXPECT_EQ(offers[1].per_day, 0);
  EXPECT_EQ(offers[2].per_day, 1);
  EXPECT_EQ(offers[3].per_day, 0);
  EXPECT_DOUBLE_EQ(runner::BalanceOffers::count_day(offers, 0), 200.0);
}

}  // namespace
