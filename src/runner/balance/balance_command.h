#pragma once
// `racer balance`: plays the game's progression headless over many seeded races, in parallel jobs, and
// writes the economy report; `--part K/N` plays one share of a sweep, `--merge DIR...` reports on parts.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "runner/balance/balance_settings.h"
#include "runner/balance/economy_model.h"

namespace runner {

class BalanceCommand {
 public:
  explicit BalanceCommand(CLI::App& app);

  bool parsed() const { return cmd_->parsed(); }
  // Exit code: 0 done, 2 bad options or a failed job, merge or write (the message is on stderr).
  int run();

 private:
  // Throws std::invalid_argument for a value named twice or a car the content does not have.
  void check_sweep() const;
  int sweep();
  int play_part();
  int merge();
  std::vector<std::string> forwarded_options() const;

  CLI::App* cmd_;
  BalanceSettings settings_;
  EconomyOptions economy_;
  std::vector<std::string> kind_names_{"Race", "Time", "CheckPoint", "ChampionLeague"};
  std::string out_ = "balance";
  unsigned jobs_ = 0;
  std::string part_;
  std::vector<std::string> merge_;
  bool progress_lines_ = false;
};

}  // namespace runner
