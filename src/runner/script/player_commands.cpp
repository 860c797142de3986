/*
 * Turns the words of the player commands into calls on PlayerActions, after looking up the target
 * and checking the numbers. A missing target is a failed expectation, while words that fit no form
 * are a usage error. Drag is the exception: it writes the touches itself and runs the session's
 * frames, so it returns only when the whole gesture is over.
 */
#include "runner/script/player_commands.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "platform/vehicle/player_driver.h"
#include "runner/script/player_actions.h"
#include "runner/script/script_args.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"
#include "runner/script/target_resolver.h"

namespace runner {

void PlayerCommands::tap(Session& s, Args a) {
  engine::SceneObject* o = TargetResolver(s.engine()).object(a[0].text);
  if (!o) throw ExpectationFailed("a button at " + a[0].text, "no such object");
  PlayerActions::press(*o, a[0].text);
}

void PlayerCommands::type(Session& s, Args a) {
  engine::SceneObject* o = TargetResolver(s.engine()).object(a[0].text);
  if (!o) throw ExpectationFailed("an input field at " + a[0].text, "no such object");
  PlayerActions::type(*o, a[0].text, a[1].text);
}

void PlayerCommands::drag(Session& s, Args a) {
  constexpr double far = 1e6;  // pixels: well beyond any screen
  const double dx = ScriptArgs::number(a[1], "drag: DX", -far, far);
  const double dy = ScriptArgs::number(a[2], "drag: DY", -far, far);
  const double seconds = a.size() == 4 ? ScriptArgs::duration(a[3], "drag") : 0.25;
  engine::Engine& e = s.engine();
  engine::SceneObject* o = TargetResolver(e).object(a[0].text);
  if (!o) throw ExpectationFailed("a touch area at " + a[0].text, "no such object");
  // At least one step, so a drag with no duration still moves and the division below never has a
  // zero divisor.
  const std::uint64_t steps = std::max<std::uint64_t>(1, ScriptArgs::frames_for(s, seconds));
  // The screen's centre is the starting point for objects without a RectTransform; the others
  // start at their anchored position.
  glm::vec2 start(static_cast<float>(e.screen().width()) / 2, static_cast<float>(e.screen().height()) / 2);
  if (auto* rect = o->get_component<engine::RectTransform>()) start = rect->anchored_position();
  // The movement is spread evenly: DX 300 over 15 frames is 20 pixels a frame.
  const glm::vec2 step(static_cast<float>(dx / static_cast<double>(steps)),
                       static_cast<float>(dy / static_cast<double>(steps)));
  glm::vec2 at = start;
  // The finger goes down in a frame of its own, before any movement, so code that polls the input
  // sees the began phase. With the frame for the lift, a drag takes steps + 2 frames.
  e.input().set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::began}});
  s.run_frames(1);
  for (std::uint64_t i = 0; i < steps; ++i) {
    at += step;
    e.input().set_touches({engine::Touch{0, at, step, engine::TouchPhase::moved}});
    s.run_frames(1);
  }
  e.input().set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::ended}});
  s.run_frames(1);
  // Clears the list after the frame that showed the ended phase; doing it earlier would hide the
  // lift from the run.
  e.input().set_touches({});
}

// One finger held across frames: what a window records of a real drag, frame by frame. Between lines
// the finger is stationary; the session settles the phases after every frame.
void PlayerCommands::touch(Session& s, Args a) {
  engine::Input& input = s.engine().input();
  if (a.size() == 1) {
    // A single word can only be up; a position needs both X and Y.
    if (a[0].text != "up") throw UsageError();
    PlayerActions::lift(input);
    return;
  }
  constexpr double far = 1e6;  // pixels: well beyond any screen
  PlayerActions::touch(input, {static_cast<float>(ScriptArgs::number(a[0], "touch: X", -far, far)),
                               static_cast<float>(ScriptArgs::number(a[1], "touch: Y", -far, far))});
}

void PlayerCommands::drive(Session&, Args a) {
  // Starts from a fresh command each time, so skill, throttle or steer from an earlier drive line
  // do not carry over.
  platform::DriveCommand c;
  // Off must stand alone. With a second word it reaches the fixed form below, where it is read as
  // THROTTLE.
  if (a[0].text == "off" && a.size() == 1) {
    c.mode = platform::DriveMode::off;
  } else if (a[0].text == "auto") {
    c.mode = platform::DriveMode::autopilot;
    if (a.size() == 2) c.skill = static_cast<float>(ScriptArgs::number(a[1], "drive auto: SKILL", 0, 1));
  } else if (a.size() == 2) {
    c.mode = platform::DriveMode::fixed;
    c.throttle = static_cast<float>(ScriptArgs::number(a[0], "drive: THROTTLE", -1, 1));
    c.steer = static_cast<float>(ScriptArgs::number(a[1], "drive: STEER", -1, 1));
  } else {
    throw UsageError();
  }
  PlayerActions::drive(c);
}

}  // namespace runner
