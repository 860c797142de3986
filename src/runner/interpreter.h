#pragma once
// Runs scenario script lines against a session. Each command is one member function; the table in the
// constructor is the whole language.
#include <istream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "runner/script_line.h"

namespace runner {

class Session;

enum class ExitCode { ok = 0, failed = 1, script_error = 2 };

class Interpreter {
 public:
  explicit Interpreter(Session& session);

  // One line; throws ScriptError or ExpectationFailed.
  void execute(std::span<const Word> words);
  // A whole script; stops at the first failure and reports it as FILE:LINE:.
  ExitCode run_file(const std::string& path);
  // Lines from a stream (a script given inline, or the prompt). At a prompt, failures are reported and
  // the session goes on.
  ExitCode run_stream(std::istream& in, const std::string& name, bool interactive);

  static const std::vector<std::pair<std::string, std::string>>& command_help();

 private:
  using Args = std::span<const Word>;
  using Handler = void (Interpreter::*)(Args);

  void launch(Args a);
  void restart(Args a);
  void kill(Args a);
  void load(Args a);
  void frames(Args a);
  void wait(Args a);
  void until(Args a);
  void background(Args a);
  void foreground(Args a);
  void clock(Args a);
  void tap(Args a);
  void type(Args a);
  void drag(Args a);
  void drive(Args a);
  void constant(Args a);
  void call(Args a);
  void contact(Args a);
  void set(Args a);
  void pref(Args a);
  void expect(Args a);
  void mark(Args a);
  void print(Args a);

  std::uint64_t frames_for(double seconds) const;
  void emit(const std::string& name, const std::string& value);

  Session& session_;
  std::map<std::string, Handler, std::less<>> commands_;
};

}  // namespace runner
