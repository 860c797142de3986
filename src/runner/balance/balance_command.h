#pragma once
// `racer balance`: plays the game's progression headless over many seeded races, in parallel jobs, and
// writes the economy report; `--part K/N` plays one share of a sweep, `--merge DIR...` reports on parts,
// `--fit TARGETS.json` searches the opponents' skill per level and writes the content it found.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "runner/balance/balance_merge.h"
#include "runner/balance/balance_settings.h"
#include "runner/balance/economy_model.h"

namespace runner {

class BalanceCommand {
 public:
  explicit BalanceCommand(CLI::App& app);

  bool parsed() const { return cmd_->parsed(); }
  // Exit code: 0 done, 1 a level below its target (--targets), 2 bad options or a failed job, merge or write
  // (the message is on stderr).
  int run();

 private:
  // Throws std::invalid_argument for a value named twice or a car the content does not have.
  void check_sweep() const;
  int sweep();
  int play_part();
  int merge();
  int fit();
  // Plays `settings` (with its content) in parallel jobs and merges their parts; `dir` holds the parts
  // while they are played.
  BalanceMerge::Merged play_jobs(const BalanceSettings& settings, const std::string& dir,
                                 bool progress) const;
  static std::vector<std::string> forwarded_options(const BalanceSettings& settings);

  CLI::App* cmd_;
  BalanceSettings settings_;
  EconomyOptions economy_;
  std::vector<std::string> kind_names_ = BalanceSettings::all_kind_names();
  std::string out_ = "balance";
  unsigned jobs_ = 0;
  std::string part_;
  std::vector<std::string> merge_;
  std::string fit_;
  std::string targets_;
  std::vector<std::string> profiles_{"bought", "fixed"};
  bool progress_lines_ = false;
};

}  // namespace runner
