#pragma once
// Runs scenario script lines against a session: splits each line, runs it through the command table and
// reports failures as FILE:LINE: with what was expected and what was seen.
#include <istream>
#include <span>
#include <string>

#include "runner/script/script_line.h"

namespace runner {

class Session;

enum class ExitCode { ok = 0, failed = 1, script_error = 2 };

class Interpreter {
 public:
  explicit Interpreter(Session& session) : session_(session) {}

  // One line; throws ScriptError or ExpectationFailed.
  void execute(std::span<const Word> words);
  // A whole script; stops at the first failure and reports it as FILE:LINE:.
  ExitCode run_file(const std::string& path);
  // Lines from a stream (a script given inline, or the prompt). At a prompt, failures are reported and
  // the session goes on.
  ExitCode run_stream(std::istream& in, const std::string& name, bool interactive);

 private:
  // With --screenshots DIR: the frame at a failed expectation, as DIR/SCRIPT-LINE.png.
  void picture_failure(const std::string& script, int line);

  Session& session_;
};

}  // namespace runner
