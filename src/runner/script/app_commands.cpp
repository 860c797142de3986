/*
 * Turns script lines about the application run and about time into calls on the Session and its
 * engine. The commands load, frames, wait and until move the game on through Session::run_frames.
 * The methods index a[0] without checking, because CommandTable::execute has already held the word
 * count to the bounds in the command's row.
 */
#include "runner/script/app_commands.h"

#include <cmath>

#include "engine/engine.h"
#include "runner/script/expectation.h"
#include "runner/script/script_args.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"

namespace runner {

void AppCommands::launch(Session& s, Args a) {
  s.launch(a.empty() ? std::nullopt : std::optional<std::string>(a[0].text));
}

void AppCommands::restart(Session& s, Args) {
  s.restart();
}

void AppCommands::kill(Session& s, Args) {
  s.kill();
}

void AppCommands::load(Session& s, Args a) {
  engine::Engine& e = s.engine();
  // Looked up before loading, so a misspelt name stops the script with its own message and the
  // engine is not asked for the scene.
  if (!e.scene_registry().find(a[0].text))
    throw ScriptError("load: no scene named \"" + a[0].text + "\" in the build list");
  e.load_scene(a[0].text);
  s.run_frames(1);
}

void AppCommands::frames(Session& s, Args a) {
  // The signed limit suits the signed parser; the lower bound of 0 keeps the cast back to unsigned
  // from wrapping.
  const auto limit = static_cast<std::int64_t>(ScriptArgs::max_frames(s));
  s.run_frames(static_cast<std::uint64_t>(ScriptArgs::integer(a[0], "frames: N", 0, limit)));
}

void AppCommands::wait(Session& s, Args a) {
  s.run_frames(ScriptArgs::frames_for(s, ScriptArgs::duration(a[0], "wait")));
}

void AppCommands::until(Session& s, Args a) {
  double within = 300.0;
  // Only an unquoted `within` in the last place but one sets the limit: `until scene Menu within
  // 2s` leaves `scene Menu` to be parsed.
  if (a.size() >= 2 && !a[a.size() - 2].quoted && a[a.size() - 2].text == "within") {
    within = ScriptArgs::duration(a.back(), "until ... within");
    a = a.first(a.size() - 2);
  }
  const Expectation e = Expectation::parse(s, a);
  const std::uint64_t limit = ScriptArgs::frames_for(s, within);
  // Checks before running a frame, so a statement that already holds costs none. With a limit of
  // 120 there are up to 121 checks and 120 frames.
  for (std::uint64_t i = 0;; ++i) {
    Outcome o;
    try {
      o = e.check();
    } catch (const ExpectationFailed& f) {
      // A check that throws counts as not held yet and is tried again after the next frame.
      o = Outcome{false, f.expected(), f.seen()};
    }
    if (o.held) return;
    if (i >= limit)
      throw ExpectationFailed(o.expected + " within " + std::to_string(limit) + " frames", o.seen);
    s.run_frames(1);
  }
}

void AppCommands::background(Session& s, Args) {
  s.engine().set_application_paused(true);
}

void AppCommands::foreground(Session& s, Args) {
  s.engine().set_application_paused(false);
}

void AppCommands::clock(Session& s, Args a) {
  const std::string& t = a[0].text;
  const bool shift = !t.empty() && (t[0] == '+' || t[0] == '-');
  std::int64_t to = 0;
  std::int64_t by = 0;
  if (shift) {
    const Word amount{t.substr(1), false};
    // The clock moves in whole seconds, rounded with halves away from zero: -1500ms becomes -2.
    const double seconds = ScriptArgs::duration(amount, "clock", ScriptArgs::max_clock_shift_seconds);
    by = static_cast<std::int64_t>(std::llround(t[0] == '+' ? seconds : -seconds));
    to = s.clock_now() + by;
  } else if (!engine::LocalClock::parse_iso(t, to)) {
    throw ScriptError("clock: \"" + t + "\" is not YYYY-MM-DDTHH:MM:SS");
  }
  // Both forms pass this test before the clock is touched, so a refused line leaves it as it was.
  if (to < 0 || to > ScriptArgs::max_clock_seconds)
    throw ScriptError("clock: " + t +
                      " leaves the clock's range, 1970-01-01T00:00:00 to 9999-12-31T23:59:59");
  if (shift)
    s.shift_clock(by);
  else
    s.set_clock(to);
}

}  // namespace runner
