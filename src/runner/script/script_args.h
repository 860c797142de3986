#pragma once
// Reading a command's numbers and durations, with the bounds that keep a script from hanging the
// runner or overflowing a clock: a wrong or excessive value is a script error naming the command.
#include <cstdint>
#include <string_view>

#include "runner/script/script_line.h"

namespace runner {

class Session;

class ScriptArgs {
 public:
  // The longest `wait`, `until ... within` and `drag`: longer flows move the wall clock instead.
  static constexpr double max_run_seconds = 2 * 86400.0;
  // The longest single move of the wall clock.
  static constexpr double max_clock_shift_seconds = 36500 * 86400.0;
  // The wall clock stays within 1970-01-01T00:00:00 .. 9999-12-31T23:59:59.
  static constexpr std::int64_t max_clock_seconds = 253'402'300'799;
  static constexpr int max_fps = 1000;

  // A duration word up to `max_seconds`; throws ScriptError naming `command` otherwise.
  static double duration(const Word& w, std::string_view command, double max_seconds = max_run_seconds);
  // Frames that `seconds` of simulated time take at the session's rate.
  static std::uint64_t frames_for(const Session& session, double seconds);
  // The most frames one command may run: `max_run_seconds` worth.
  static std::uint64_t max_frames(const Session& session);
  // A number word within [lo, hi]; throws ScriptError saying `what` it should be.
  static double number(const Word& w, std::string_view what, double lo, double hi);
  static std::int64_t integer(const Word& w, std::string_view what, std::int64_t lo, std::int64_t hi);
};

}  // namespace runner
