#pragma once
// Runs the parts of a sweep as separate `racer` processes, one per job, and shows their progress.
#include <cstddef>
#include <string>
#include <vector>

namespace runner {

class BalanceJobs {
 public:
  // Starts `parts` processes of `exe` with `args` plus "--part K/N --out DIR/part-K --progress-lines",
  // counts the races they report, draws a progress bar on stderr when `progress` is set, and waits for
  // all of them. Returns the part folders in part order; throws std::runtime_error when a job fails.
  static std::vector<std::string> run(const std::string& exe, const std::vector<std::string>& args,
                                      std::size_t parts, const std::string& dir, std::size_t total,
                                      bool progress);
};

}  // namespace runner
