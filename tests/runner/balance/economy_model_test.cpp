#include "runner/balance/economy_model.h"

#include <gtest/gtest.h>

namespace {

using runner::BalanceSettings;
using runner::EconomyModel;
using runner::RaceOutcome;

// Two kinds of two levels, one skill. Race 0 is won one race in two (100 coins), Race 9 always (350),
// Time 0 always (120), Time 9 never: the progression ends there. Every race takes 50 s, plus 40 s of flow.
class EconomyModelTest : public ::testing::Test {
 protected:
  EconomyModelTest() {
    settings.kinds = {0, 1};
    settings.levels = {0, 9};
    settings.skills = {0.5};
    settings.races = 2;
    add(0, 0, true, 100);
    add(0, 0, false, 0);
    add(0, 9, true, 350);
    add(0, 9, true, 350);
    add(1, 0, true, 120);
    add(1, 0, true, 120);
    add(1, 9, false, 0);
    add(1, 9, false, 0);
  }
  void add(int kind, int level, bool won, int coins) {
    RaceOutcome o;
    o.plan = {outcomes.size(), kind, level, 0.5, 0, 0, 1};
    o.completed = won;
    o.place = won ? 1 : 4;
    o.coins = coins;
    o.coins_2x = 2 * coins;
    o.race_time = 50.0;
    outcomes.push_back(o);
  }
  EconomyModel model(double minutes_per_day = 30.0, double extras = 0.0, double multiplier = 1.0) const {
    return EconomyModel(settings, outcomes,
                        {.flow_time = 40.0, .interstitial_time = 0.0, .minutes_per_day = minutes_per_day},
                        extras, multiplier);
  }

  BalanceSettings settings;
  std::vector<RaceOutcome> outcomes;
};

TEST_F(EconomyModelTest, ProgressionRetriesEachLevelUntilWonAndStopsAtALevelNeverWon) {
  const auto points = model().progression(0.5);
  ASSERT_EQ(points.size(), 4u);  // the start, Race 0, Race 9, Time 0
  EXPECT_DOUBLE_EQ(points[1].races, 2.0);
  EXPECT_DOUBLE_EQ(points[1].hours, 2 * 90.0 / 3600);
  EXPECT_DOUBLE_EQ(points[1].coins, 100.0);
  EXPECT_DOUBLE_EQ(points[3].races, 4.0);
  EXPECT_DOUBLE_EQ(points[3].coins, 570.0);
  EXPECT_EQ(points[3].kind, 1);
  EXPECT_NEAR(model().coins_per_hour(0.5), 570.0 / 0.1, 1e-9);

  const auto replay = model().replay(0.5);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->kind, 0);  // Race 9 pays best per hour
  EXPECT_EQ(replay->level, 9);
}

TEST_F(EconomyModelTest, CoinsAreReachedWithinALevelOrByReplaysAfterTheProgression) {
  struct Case {
    double coins;
    double races;
    double hours;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0},
      {100.0, 2.0, 0.05},
      {275.0, 2.5, 0.0625},        // halfway through Race 9
      {570.0 + 700.0, 6.0, 0.15},  // two replays of Race 9
  };
  const EconomyModel m = model();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    const runner::Reach r = m.reach_coins(0.5, c.coins);
    ASSERT_TRUE(r.races && r.hours);
    EXPECT_NEAR(*r.races, c.races, 1e-9);
    EXPECT_NEAR(*r.hours, c.hours, 1e-9);
  }
}

TEST_F(EconomyModelTest, DaysCountPlayTimeAndTheExtrasBringThemForward) {
  // Three minutes a day: 450 coins take 4.5 minutes of play, day 2; with 300 coins of extras a day and
  // doubled payouts, 75 race coins suffice, played on day 1.
  const runner::Reach plain = model(3.0).reach_coins(0.5, 450.0);
  EXPECT_EQ(plain.day, 2);
  EXPECT_EQ(plain.day_with_extras, 2);
  EXPECT_EQ(model(3.0, 300.0, 2.0).reach_coins(0.5, 450.0).day_with_extras, 1);
  EXPECT_EQ(model(3.0, 500.0, 1.0).reach_coins(0.5, 450.0).day_with_extras, 1);
}

TEST_F(EconomyModelTest, AKindOpensWhenThePreviousKindsLastLevelIsWon) {
  const EconomyModel m = model();
  const runner::Reach time = m.reach_kind(0.5, 1);
  ASSERT_TRUE(time.races);
  EXPECT_DOUBLE_EQ(*time.races, 3.0);
  EXPECT_EQ(time.day, 1);
  EXPECT_FALSE(m.reach_kind(0.5, 2).races);  // Time 9 is never won
  EXPECT_EQ(m.reach_kind(0.5, 2).day_with_extras, 1);
}

TEST_F(EconomyModelTest, AProfileThatWinsNothingNeverAffordsAnything) {
  for (RaceOutcome& o : outcomes) {
    o.completed = false;
    o.coins = 0;
  }
  const EconomyModel m = model(30.0, 0.0, 1.0);
  EXPECT_EQ(m.progression(0.5).size(), 1u);
  EXPECT_DOUBLE_EQ(m.coins_per_hour(0.5), 0.0);
  const runner::Reach r = m.reach_coins(0.5, 600.0);
  EXPECT_FALSE(r.races);
  EXPECT_FALSE(r.day);
  EXPECT_FALSE(r.day_with_extras);
  // The day's extras alone get there on the day they add up.
  EXPECT_EQ(model(30.0, 250.0, 2.0).reach_coins(0.5, 600.0).day_with_extras, 3);
}

}  // namespace
