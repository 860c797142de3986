#include "runner/balance/balance_fit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/content/content.h"

namespace {

namespace fs = std::filesystem;
using runner::BalanceFit;
using runner::BalanceSettings;
using runner::BalanceTargets;

// A fake sweep whose win rate falls as opponents grow stronger: a player of skill s wins a race when the
// race's draw (race / races) is below s - opponents + 0.3 + 0.02 * level. The last race of ChampionLeague 9
// is never won.
class BalanceFitTest : public ::testing::Test {
 protected:
  BalanceFitTest() {
    root = fs::temp_directory_path() / ("balance_fit_" + std::to_string(::getpid()));
    fs::remove_all(root);
    base.content = RACER_TEST_CONTENT;
    targets.races = 20;
    targets.steps = 7;
    targets.skills = {0.7};
    targets.rates = {std::vector<std::vector<double>>(4, std::vector<double>(10, 0.5))};
    targets.rates[0][3][9] = 1.0;  // ChampionLeague 9 must always be won
  }
  ~BalanceFitTest() override { fs::remove_all(root); }

  BalanceFit::Play fake() {
    return [this](const BalanceSettings& s, const std::string& content) {
      ++sweeps;
      const game::Content c = game::Content::load(content);
      runner::BalanceMerge::Merged m{s, {}};
      for (const runner::RacePlan& p : runner::BalanceSweep(s).plan()) {
        const double opponents = c.opponent_levels().skill(p.kind, p.level);
        const double draw = static_cast<double>(p.race) / s.races;
        runner::RaceOutcome o{.plan = p};
        o.completed = draw < p.skill - opponents + 0.3 + 0.02 * p.level &&
                      !(p.kind == 3 && p.level == 9 && p.race == s.races - 1);
        m.outcomes.push_back(o);
      }
      return m;
    };
  }

  fs::path root;
  BalanceSettings base;
  BalanceTargets targets;
  int sweeps = 0;
};

TEST_F(BalanceFitTest, FindsTheStrongestOpponentsThatStillLoseAsOftenAsTheTargetsAsk) {
  BalanceFit fit(targets, base, (root / "work").string());
  const auto skills = fit.run(fake());
  EXPECT_EQ(sweeps, 7 + 1);  // one per step, and one more for the level no opponents let win every race
  // Half the races (draws 0 to 0.45) are won with opponents below 0.55 + 0.02 * level; found to a step.
  EXPECT_NEAR(skills[0][0], 0.55 - 0.5 / 128, 0.5 / 128);
  EXPECT_NEAR(skills[2][9], 0.73 - 0.5 / 128, 0.5 / 128);
  // No opponents let ChampionLeague 9 be won every time: the weakest are kept, and it is reported.
  EXPECT_DOUBLE_EQ(skills[3][9], 0.0);
  EXPECT_THAT(fit.misses(), ::testing::ElementsAre(::testing::StartsWith("ChampionLeague 9 at skill 0.7")));

  // The same targets give the same opponents; the written file reads back as found.
  BalanceFit again(targets, base, (root / "again").string());
  EXPECT_EQ(again.run(fake()), skills);
  BalanceFit::write_content(RACER_TEST_CONTENT, (root / "content").string(), skills, std::vector<int>(40, 1));
  const game::Content written = game::Content::load((root / "content").string());
  EXPECT_FLOAT_EQ(written.opponent_levels().skill(2, 9), static_cast<float>(skills[2][9]));
  EXPECT_EQ(written.opponent_levels().car_class(2, 9), 1);
}

TEST_F(BalanceFitTest, TargetsThatCannotBeFollowedAreRefusedNamingTheField) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"seed": 1, "races": 2, "steps": 3, "opponent_skill": [0.8, 0.2], "tolerance": 0.1, "win_rate": {}})",
       "opponent_skill: two skills, the lower first"},
      {R"({"seed": 1, "races": 2, "steps": 3, "opponent_skill": [0, 1], "tolerance": 0.1,
           "win_rate": {"0.7": {"Race": [1]}}})",
       "win_rate: 0.7: Race: needs ten levels"},
      {R"({"seed": 1, "races": 2, "steps": 3, "opponent_skill": [0, 1], "tolerance": 0.1,
           "win_rate": {"fast": {}}})",
       "win_rate: fast: a player skill from 0 to 1 names each entry"},
      {R"({"seed": 1, "steps": 3})", "races: missing"},
      {R"({"seed": 1, "races": 18446744073709551616, "steps": 3})",
       "races: 1.8446744073709552e+19 is no whole number of int's range"},
      {R"({"seed": 1, "races": 2, "steps": 4294967297})", "steps: 4294967297 is no whole number of int's range"},
      {R"({"seed": -1, "races": 2, "steps": 3})", "seed: -1 is no whole number from 0 to 2^64-1"},
  };
  fs::create_directories(root);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = (root / "targets.json").string();
    std::ofstream(path, std::ios::trunc) << c.text;
    try {
      BalanceTargets::load(path);
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.error));
    }
  }
}

}  // namespace
