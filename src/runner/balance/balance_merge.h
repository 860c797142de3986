#pragma once
// The raw results of a sweep on disk, and putting parts together. A part folder holds races.csv (one
// line per race played) and sweep.json (the sweep's settings and which part it is); a whole run's
// output folder holds the same two files, so whole runs merge like parts.
#include <string>
#include <vector>

#include "runner/balance/balance_settings.h"
#include "runner/balance/balance_sweep.h"
#include "runner/balance/balance_table.h"

namespace runner {

class BalanceMerge {
 public:
  struct Merged {
    BalanceSettings settings;
    std::vector<RaceOutcome> outcomes;  // in plan order, every race of the sweep once
  };

  static BalanceTable races_table(const std::vector<RaceOutcome>& outcomes);
  // Writes races.csv and sweep.json into `dir` (created when missing).
  static void write(const std::string& dir, const BalanceSettings& settings,
                    const std::vector<RaceOutcome>& outcomes, std::size_t part, std::size_t parts);
  // Reads the folders and checks that they come from one sweep and hold each of its races exactly once;
  // throws std::runtime_error naming the folder, file or race at fault.
  static Merged merge(const std::vector<std::string>& dirs);

 private:
  static std::vector<RaceOutcome> read_races(const std::string& path);
};

}  // namespace runner
