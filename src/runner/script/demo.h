#pragma once
// The built-in playthrough of `racer demo`, written in the script language so it reads like a test. The
// autopilot can lose a race; the demo then does what a player would: Retry on the fail panel, and race
// again, so every seed plays through.
#include <string>

namespace runner {

class Interpreter;
class Session;
enum class ExitCode;

class Demo {
 public:
  static constexpr int kMaxAttempts = 8;  // races of level 1 before the demo gives up

  // Plays the whole demo; stops at the first failure and reports it like a script does.
  static ExitCode play(Session& session, Interpreter& interpreter);

  // The parts of the playthrough: up to level 1 under way, a retry from the fail panel, and from the won
  // race on.
  static const std::string& opening();
  static const std::string& retry();
  static const std::string& closing();
};

}  // namespace runner
