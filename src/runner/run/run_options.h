#pragma once
// How `racer` plays the game, whichever program runs it: the save, the content, the seed, the frame rate
// and what it prints. Every program of the runner, the tests and the benchmarks start runs with these.
#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace runner {

struct RunnerOptions {
  std::string save;     // empty: the user's data directory
  std::string content;  // empty: the content that came with the build
  std::optional<std::uint64_t> seed;
  int fps = 60;
  bool quiet = false;
  std::string log_file;
  std::string screenshots_dir;  // empty: no pictures of failures
  bool write_files = true;      // false: commands that would write a file (`screenshot`) are script errors

  static std::string default_save_path();
  // The options every program that plays the game takes. CLI11 cannot bind an optional, so --seed lands in
  // `seed_word`; take it over with `take_seed` once the command line is parsed.
  static void add_to(CLI::App& cmd, RunnerOptions& options, std::uint64_t& seed_word);
  void take_seed(const CLI::App& cmd, std::uint64_t seed_word);
  // A quiet run on an in-memory save over the built content, with a fixed seed: tests, benchmarks and
  // the balance sweep's races.
  static RunnerOptions in_memory(std::uint64_t seed = 1);
};

}  // namespace runner
