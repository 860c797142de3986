/*
 * Fills RunnerOptions from the command line or with fixed values for tests, and works out where
 * the save goes. add_to() binds the options before parsing; take_seed() must follow the parse,
 * because the seed arrives in a separate word.
 */
#include "runner/run/run_options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>

#include "runner/run/option_checks.h"
#include "runner/script/script_args.h"

namespace runner {

// An empty variable counts as unset. With only HOME=/home/me this gives
// /home/me/.local/share/pocket-racer/save.db.
std::string RunnerOptions::default_save_path() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local" / "share";
  else
    base = fs::temp_directory_path();
  const fs::path dir = base / "pocket-racer";
  std::error_code ec;
  // The error code keeps a failure from throwing here; the path is returned either way.
  fs::create_directories(dir, ec);
  return (dir / "save.db").string();
}

void RunnerOptions::add_to(CLI::App& cmd, RunnerOptions& o, std::uint64_t& seed_word) {
  cmd.add_option("--save", o.save,
                 "the save database (default: in the user's data directory; :memory: keeps nothing)");
  cmd.add_option("--content", o.content, "the content folder (default: the one built with the game)");
  cmd.add_option("--seed", seed_word, "every random draw follows it (default: from the clock, and printed)")
      ->check(OptionChecks::seed());
  // The same bound as `set fps`: the run's time limits are counted in frames, so a huge rate would stall.
  cmd.add_option("--fps", o.fps, "frames per second of simulated time")
      ->check(CLI::Range(1, ScriptArgs::max_fps));
  cmd.add_flag("--quiet", o.quiet, "print only failures and print output");
  cmd.add_option("--log", o.log_file, "also write every log line to this file");
}

void RunnerOptions::take_seed(const CLI::App& cmd, std::uint64_t seed_word) {
  // seed_word alone cannot tell a typed value from its initial one, so the option count decides.
  // Without --seed the optional stays as it was, and AppHost draws a seed if it is empty.
  if (cmd.parsed() && cmd.count("--seed")) seed = seed_word;
}

RunnerOptions RunnerOptions::in_memory(std::uint64_t seed) {
  RunnerOptions options;
  options.save = ":memory:";
  options.seed = seed;
  options.quiet = true;
  return options;
}

}  // namespace runner
