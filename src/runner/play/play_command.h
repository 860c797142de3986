#pragma once
// `racer play`'s own options (beside the shared --save, --seed, --content, ...), and its start.
#include <CLI/CLI.hpp>
#include <string>

#include "runner/play/play.h"

namespace runner {

class PlayCommand {
 public:
  explicit PlayCommand(CLI::App& cmd);
  // Exit code: 0 after a normal exit; 2 for a bad --size (the message is on stderr).
  int run(const RunnerOptions& options);

 private:
  PlayOptions play_;
  std::string size_;  // empty: a phone-shaped window
};

}  // namespace runner
