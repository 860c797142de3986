#pragma once
// `racer balance --fit TARGETS.json`: searches each level's opponent skill so that the buy-as-you-go
// player wins it at least at the target rate of every skill the targets name. Higher opponent skill
// means fewer wins, so each level is bisected on its measured win rates: all levels at once, one sweep
// per step, each step on the same seeded races. The strongest opponents measured to meet every target
// are kept; a level that meets none gets the weakest of the range and is reported as missing its targets.
#include <functional>
#include <string>
#include <vector>

#include "runner/balance/balance_merge.h"
#include "runner/balance/balance_settings.h"
#include "runner/balance/balance_table.h"

namespace runner {

struct BalanceTargets {
  std::uint64_t seed = 1;
  int races = 30;  // per level and skill, each step
  int steps = 6;
  double low = 0.0;  // the range of opponent skills searched
  double high = 1.0;
  double tolerance = 0.1;  // how far below its target a sweep may measure a level before it counts as failed
  std::vector<double> skills;
  std::vector<std::vector<std::vector<double>>> rates;  // per skill, kind, level

  // Throws std::runtime_error naming the file and field.
  static BalanceTargets load(const std::string& path);
  double rate(std::size_t skill, int kind, int level) const {
    return rates[skill][static_cast<std::size_t>(kind)][static_cast<std::size_t>(level)];
  }
};

class BalanceFit {
 public:
  // Plays one sweep of `settings` with the content in `content_dir`; returns its races.
  using Play =
      std::function<BalanceMerge::Merged(const BalanceSettings& settings, const std::string& content_dir)>;

  // `base`: the sweep's other settings (car, path cars, content); `work`: a folder for each step's content.
  BalanceFit(BalanceTargets targets, BalanceSettings base, std::string work);

  // Runs the search; returns the skills found, per kind and level.
  std::vector<std::vector<double>> run(const Play& play);

  // Per skill, kind and level: the opponents found, the target and the win rate measured with them.
  BalanceTable table() const;
  // Levels whose measured rate is below a target (none when every target is met).
  std::vector<std::string> misses() const;

  // Writes `skills` as DIR/opponents.json over a copy of `from` (the whole content folder), each level's
  // opponents in the class of the car the buy-as-you-go player races there (`path_cars`).
  static void write_content(const std::string& from, const std::string& dir,
                            const std::vector<std::vector<double>>& skills,
                            const std::vector<int>& path_cars);
  // An opponent skill as opponents.json holds it; the fit measures exactly the values it writes.
  static double rounded(double skill);

 private:
  struct Level {
    double low = 0.0, high = 1.0, found = 0.0;
    bool met = false;
    std::vector<int> wins, races;  // per target skill, measured at `found`
  };
  Level& at(int kind, int level) {
    return levels_[static_cast<std::size_t>(kind * BalanceSettings::kLevels + level)];
  }
  const Level& at(int kind, int level) const {
    return levels_[static_cast<std::size_t>(kind * BalanceSettings::kLevels + level)];
  }

  BalanceTargets targets_;
  BalanceSettings base_;
  std::string work_;
  std::vector<Level> levels_;
};

}  // namespace runner
