#include "runner/script/player_commands.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "platform/vehicle/player_driver.h"
#include "runner/script/script_args.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"
#include "runner/script/target_resolver.h"
#include "runner/script/widget_access.h"

namespace runner {

// A finger at the button's centre presses whatever is on top there, so a covered button is refused.
void PlayerCommands::tap(Session& s, Args a) {
  engine::SceneObject* o = TargetResolver(s.engine()).object(a[0].text);
  if (!o) throw ExpectationFailed("a button at " + a[0].text, "no such object");
  if (const std::string why = WidgetAccess::why_not_pressable(*o); !why.empty())
    throw ExpectationFailed(a[0].text + " to be pressable", why);
  if (const std::string why = WidgetAccess::why_not_reachable(*o); !why.empty())
    throw ExpectationFailed(a[0].text + " to be the top-most thing at its centre", why);
  WidgetAccess::button_of(*o)->click();
}

void PlayerCommands::type(Session& s, Args a) {
  engine::SceneObject* o = TargetResolver(s.engine()).object(a[0].text);
  if (!o) throw ExpectationFailed("an input field at " + a[0].text, "no such object");
  auto* field = o->get_component<engine::InputField>();
  if (!field) throw ExpectationFailed("an input field at " + a[0].text, "no input field on " + o->path());
  if (!o->active_in_hierarchy()) throw ExpectationFailed(a[0].text + " to be shown", "hidden");
  field->set_text_from_user(a[1].text);
}

void PlayerCommands::drag(Session& s, Args a) {
  constexpr double far = 1e6;  // pixels: well beyond any screen
  const double dx = ScriptArgs::number(a[1], "drag: DX", -far, far);
  const double dy = ScriptArgs::number(a[2], "drag: DY", -far, far);
  const double seconds = a.size() == 4 ? ScriptArgs::duration(a[3], "drag") : 0.25;
  engine::Engine& e = s.engine();
  engine::SceneObject* o = TargetResolver(e).object(a[0].text);
  if (!o) throw ExpectationFailed("a touch area at " + a[0].text, "no such object");
  const std::uint64_t steps = std::max<std::uint64_t>(1, ScriptArgs::frames_for(s, seconds));
  glm::vec2 start(static_cast<float>(e.screen().width()) / 2, static_cast<float>(e.screen().height()) / 2);
  if (auto* rect = o->get_component<engine::RectTransform>()) start = rect->anchored_position();
  const glm::vec2 step(static_cast<float>(dx / static_cast<double>(steps)),
                       static_cast<float>(dy / static_cast<double>(steps)));
  glm::vec2 at = start;
  e.input().set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::began}});
  s.run_frames(1);
  for (std::uint64_t i = 0; i < steps; ++i) {
    at += step;
    e.input().set_touches({engine::Touch{0, at, step, engine::TouchPhase::moved}});
    s.run_frames(1);
  }
  e.input().set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::ended}});
  s.run_frames(1);
  e.input().set_touches({});
}

// One finger held across frames: what a window records of a real drag, frame by frame. Between lines
// the finger is stationary; the session settles the phases after every frame.
void PlayerCommands::touch(Session& s, Args a) {
  engine::Input& input = s.engine().input();
  const bool down = input.touch_count() > 0 && input.get_touch(0).phase != engine::TouchPhase::ended &&
                    input.get_touch(0).phase != engine::TouchPhase::canceled;
  if (a.size() == 1) {
    if (a[0].text != "up") throw UsageError();
    if (!down) throw ScriptError("touch up: no finger is down");
    const glm::vec2 at = input.get_touch(0).position;
    input.set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::ended}});
    return;
  }
  constexpr double far = 1e6;  // pixels: well beyond any screen
  const glm::vec2 at(static_cast<float>(ScriptArgs::number(a[0], "touch: X", -far, far)),
                     static_cast<float>(ScriptArgs::number(a[1], "touch: Y", -far, far)));
  if (!down) {
    input.set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::began}});
    return;
  }
  const glm::vec2 from = input.get_touch(0).position;
  input.set_touches({engine::Touch{0, at, at - from, engine::TouchPhase::moved}});
}

void PlayerCommands::drive(Session&, Args a) {
  platform::DriveCommand c;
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
  platform::PlayerDriver::command = c;
}

}  // namespace runner
