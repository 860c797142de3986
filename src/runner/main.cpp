// racer: plays the game without a window, from a built-in demo, scenario scripts or a prompt.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "runner/balance/balance_command.h"
#include "runner/play/play_command.h"
#include "runner/run/run_options.h"
#include "runner/script/command_table.h"
#include "runner/script/demo.h"
#include "runner/script/interpreter.h"
#include "runner/script/session.h"

int main(int argc, char** argv) {
  CLI::App app{"racer: plays pocket-racer headless and deterministic"};
  // Exactly one subcommand must be named, so once balance has returned and demo and run are ruled
  // out, the last branch below can only be repl.
  app.require_subcommand(1);
  runner::RunnerOptions options;
  std::uint64_t seed = 0;
  std::vector<std::string> files;

  CLI::App* demo = app.add_subcommand("demo", "a built-in playthrough, printed as it plays");
  CLI::App* run = app.add_subcommand("run",
                                     "run scenario scripts in order; exit 0 when every expectation held, "
                                     "1 when one failed, 2 for a script error");
  CLI::App* repl = app.add_subcommand("repl", "type script commands at a prompt (or pipe them in)");
  CLI::App* play = app.add_subcommand("play", "the game in a window, played with mouse, touch and keys");
  // The four commands write into the same options and seed; they cannot mix, since only one of
  // them is parsed per run.
  for (CLI::App* cmd : {demo, run, repl, play}) runner::RunnerOptions::add_to(*cmd, options, seed);
  runner::BalanceCommand balance(app);
  runner::PlayCommand play_command(*play);
  run->add_option("--screenshots", options.screenshots_dir,
                  "write the frame of every failed expectation as DIR/SCRIPT-LINE.png")
      ->check(CLI::ExistingDirectory);
  // Each path is checked during the parse, so a missing second script ends the program with 2
  // before the first one has played a frame.
  run->add_option("FILE", files, "scenario scripts")->required()->check(CLI::ExistingFile);
  run->footer(runner::CommandTable::help_text());
  repl->footer(runner::CommandTable::help_text());

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the help or the error here and gives 0 for a help request. Its other codes are
    // folded into 2, which keeps 1 free to mean a failed expectation.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (balance.parsed()) return balance.run();
  // The seed is known only after the parse, and must be in options before a session or window is
  // built from them.
  for (CLI::App* cmd : {demo, run, repl, play}) options.take_seed(*cmd, seed);

  try {
    if (play->parsed()) return play_command.run(options);
    runner::Session session(options, std::cout);
    runner::Interpreter interpreter(session);
    runner::ExitCode result = runner::ExitCode::ok;
    if (demo->parsed()) {
      result = runner::Demo::play(session, interpreter);
    } else if (run->parsed()) {
      // One session and interpreter serve the whole list. If the second of three scripts fails an
      // expectation, the third never runs and the exit code is 1.
      for (const std::string& f : files) {
        result = interpreter.run_file(f);
        if (result != runner::ExitCode::ok) break;
      }
    } else {
      // Piped input is not a terminal, so it runs as a script rather than as a prompt.
      result = interpreter.run_stream(std::cin, "repl", isatty(STDIN_FILENO) != 0);
    }
    return static_cast<int>(result);
  } catch (const std::exception& e) {
    std::cerr << "racer: " << e.what() << "\n";
    return 2;
  }
}
