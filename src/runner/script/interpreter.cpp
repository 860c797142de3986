/*
 * Reads a script line by line, splits each line into words and hands them to the command table
 * with the session. Exceptions thrown by a command are turned into a report and an exit code here,
 * so commands only need to throw. A script ends at its first failure, while a prompt carries on.
 */
#include "runner/script/interpreter.h"

#include <fstream>
#include <iostream>

#include "runner/script/command_table.h"
#include "runner/script/screenshot_taker.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"

namespace runner {

void Interpreter::execute(std::span<const Word> words) {
  CommandTable::execute(session_, words);
}

ExitCode Interpreter::run_file(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << path << ": cannot open the script\n";
    return ExitCode::script_error;
  }
  return run_stream(in, path, false);
}

ExitCode Interpreter::run_stream(std::istream& in, const std::string& name, bool interactive) {
  std::string line;
  int number = 0;
  ExitCode worst = ExitCode::ok;
  if (interactive) std::cout << "> " << std::flush;
  while (std::getline(in, line)) {
    // Blank lines count as well, so the number in a report is the line's place in the stream,
    // starting at 1.
    ++number;
    ExitCode result = ExitCode::ok;
    try {
      execute(ScriptLine::split(line));
    } catch (const ExpectationFailed& f) {
      std::cerr << name << ":" << number << ": " << line << "\n  expected: " << f.expected()
                << "\n  seen:     " << f.seen() << "\n";
      // Only a failed expectation gets a picture; a script error does not.
      picture_failure(name, number);
      result = ExitCode::failed;
    } catch (const ScriptError& e) {
      std::cerr << name << ":" << number << ": " << line << "\n  error: " << e.what() << "\n";
      result = ExitCode::script_error;
    } catch (const std::exception& e) {
      std::cerr << name << ":" << number << ": " << line << "\n  error: " << e.what() << "\n";
      result = ExitCode::script_error;
    }
    // Runs before the early return below, so the output of a failing line is flushed too.
    session_.out().flush();
    if (result != ExitCode::ok) {
      if (!interactive) return result;
      if (static_cast<int>(result) > static_cast<int>(worst)) worst = result;
    }
    if (interactive) std::cout << "> " << std::flush;
  }
  // A prompt that reaches the end of its input reports ok, even if some of its lines failed.
  return interactive ? ExitCode::ok : worst;
}

void Interpreter::picture_failure(const std::string& script, int line) {
  const std::string& dir = session_.screenshots_dir();
  if (dir.empty() || !session_.running()) return;
  const std::string path = ScreenshotTaker::failure_path(dir, script, line);
  // A ScriptError from the screenshot is only noted, so the caller still returns the failed
  // expectation as the result.
  try {
    ScreenshotTaker::write(session_.engine(), path);
    std::cerr << "  picture:  " << path << "\n";
  } catch (const ScriptError& e) {
    std::cerr << "  picture:  not written: " << e.what() << "\n";
  }
}

}  // namespace runner
