/*
 * Cuts one small sweep of eight made-up outcomes into part folders on disk and checks that merging
 * them gives back the whole sweep or a precise error. The fixture keeps the settings and the
 * outcomes in plan order; part() writes a slice of them to a folder, and error_of() turns a
 * refused merge into text to match.
 */
#include "runner/balance/balance_merge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using runner::BalanceMerge;
using runner::BalanceSettings;
using runner::RaceOutcome;

class BalanceMergeTest : public ::testing::Test {
 protected:
  BalanceMergeTest() {
    settings.kinds = {0};
    settings.levels = {0, 1};
    settings.skills = {0.5, 0.9};
    settings.races = 2;
    settings.content_fingerprint = "abc";
    // One kind, two levels, two skills and two races make 8 outcomes, so the ranges in the tests
    // run from 0 to 8.
    for (const auto& plan : runner::BalanceSweep(settings).plan()) {
      RaceOutcome o;
      o.plan = plan;
      o.completed = plan.race == 0;
      o.place = o.completed ? 2 : 5;
      o.coins = o.completed ? 100 + plan.level : 0;
      o.coins_2x = 2 * o.coins;
      o.race_time = 40.125 + plan.level;
      outcomes.push_back(o);
    }
    root = fs::temp_directory_path() / ("balance_merge_" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  ~BalanceMergeTest() override { fs::remove_all(root); }

  // Takes the outcomes from first up to but not including last: 0 to 3 and 3 to 8 meet without
  // overlap.
  std::string part(const std::string& name, std::size_t first, std::size_t last, const BalanceSettings& s) {
    const std::string dir = (root / name).string();
    BalanceMerge::write(dir, s, {outcomes.begin() + first, outcomes.begin() + last}, 1, 2);
    return dir;
  }
  std::string error_of(const std::vector<std::string>& dirs) {
    try {
      BalanceMerge::merge(dirs);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    // Matches none of the expected texts, so a merge that wrongly succeeds fails the caller's
    // check.
    return "no error";
  }

  BalanceSettings settings;
  std::vector<RaceOutcome> outcomes;
  fs::path root;
};

TEST_F(BalanceMergeTest, PartsInAnyOrderGiveEveryRaceInPlanOrder) {
  const auto b = part("b", 3, 8, settings);
  const auto a = part("a", 0, 3, settings);
  const BalanceMerge::Merged merged = BalanceMerge::merge({b, a});
  ASSERT_EQ(merged.outcomes.size(), outcomes.size());
  EXPECT_EQ(BalanceMerge::races_table(merged.outcomes).csv(), BalanceMerge::races_table(outcomes).csv());
  EXPECT_EQ(merged.settings.difference(settings), "");
}

TEST_F(BalanceMergeTest, PartsThatDoNotMakeOneSweepAreRefused) {
  BalanceSettings other = settings;
  other.seed = 2;
  struct Case {
    const char* name;
    std::vector<std::string> dirs;
    const char* error;
  };
  // All parts are written while this array is built, before the first merge, so each needs its own
  // folder name.
  const Case cases[] = {
      {"a part missing", {part("a1", 0, 3, settings)}, "5 of the sweep's 8 races are in none of the folders"},
      {"a race twice", {part("a2", 0, 4, settings), part("b2", 3, 8, settings)}, "race 3 is in both"},
      {"another seed", {part("a3", 0, 3, settings), part("b3", 3, 8, other)}, "another sweep than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(error_of(c.dirs), ::testing::HasSubstr(c.error));
  }
}

TEST_F(BalanceMergeTest, AMalformedRaceLineIsNamedByFileAndLine) {
  const auto a = part("a", 0, 8, settings);
  std::ofstream(fs::path(a) / "races.csv", std::ios::app) << "8,Race,1,0.9,0,x,1,0,5,0,0,41.000\n";
  EXPECT_THAT(error_of({a}), ::testing::HasSubstr("races.csv:10: \"x\" is not a number"));
  // The bad race line is still in place, so this error also shows that sweep.json is checked
  // first.
  std::ofstream(fs::path(a) / "sweep.json", std::ios::trunc) << "{\"sweep\": {\"seed\": 1}}";
  EXPECT_THAT(error_of({a}), ::testing::HasSubstr("sweep.json: missing field \"races\""));
}

}  // namespace
