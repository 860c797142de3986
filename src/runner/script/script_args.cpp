/*
 * Turns script words into bounded durations, frame counts and numbers. Each reader parses the
 * word, refuses quoted text, checks the limits, which are themselves allowed values, and throws a
 * ScriptError that spells out what was expected.
 */
#include "runner/script/script_args.h"

#include <cmath>
#include <string>

#include "engine/value.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"

namespace runner {

namespace {
// Words a limit for an error message, in days from 86400 seconds up: 172800 gives "2d" and 90
// gives "90s". Whole amounts go through an integer so that they print without decimals.
std::string shown(double seconds) {
  const bool days = seconds >= 86400.0;
  const double n = days ? seconds / 86400.0 : seconds;
  const std::string digits =
      n == std::floor(n) ? std::to_string(static_cast<long long>(n)) : engine::Value(n).to_display();
  return digits + (days ? "d" : "s");
}
}  // namespace

double ScriptArgs::duration(const Word& w, std::string_view command, double max_seconds) {
  auto d = ScriptLine::parse_duration(w.text);
  if (!d || w.quoted || !std::isfinite(*d))
    throw ScriptError(std::string(command) + ": \"" + w.text +
                      "\" is not a duration (250ms, 5s, 1.5m, 24h, 2d)");
  if (*d > max_seconds)
    throw ScriptError(std::string(command) + ": " + w.text + " is longer than the limit of " +
                      shown(max_seconds));
  return *d;
}

std::uint64_t ScriptArgs::frames_for(const Session& session, double seconds) {
  // Rounds to the nearest frame, halves upward: 0.25 s at 30 fps is 7.5 and gives 8 frames. A
  // duration under half a frame gives 0.
  return static_cast<std::uint64_t>(std::llround(seconds * session.fps()));
}

std::uint64_t ScriptArgs::max_frames(const Session& session) {
  // At 60 fps this comes to 172800 * 60 = 10368000 frames.
  return frames_for(session, max_run_seconds);
}

double ScriptArgs::number(const Word& w, std::string_view what, double lo, double hi) {
  auto n = ScriptLine::parse_number(w.text);
  if (!n || w.quoted || *n < lo || *n > hi)
    throw ScriptError(std::string(what) + " is a number from " + engine::Value(lo).to_display() + " to " +
                      engine::Value(hi).to_display() + ", not \"" + w.text + "\"");
  return *n;
}

std::int64_t ScriptArgs::integer(const Word& w, std::string_view what, std::int64_t lo, std::int64_t hi) {
  auto n = ScriptLine::parse_integer(w.text);
  if (!n || w.quoted || *n < lo || *n > hi)
    throw ScriptError(std::string(what) + " is a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi) + ", not \"" + w.text + "\"");
  return *n;
}

}  // namespace runner
