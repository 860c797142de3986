/*
 * Carries out a player's actions directly on engine objects and input. Pressing and typing first
 * check that the object can take the action and throw ExpectationFailed with the reason if not.
 * The finger's state is not stored here: touch and lift read it back from the input's first touch.
 */
#include "runner/script/player_actions.h"

#include "engine/button.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/scene_object.h"
#include "platform/vehicle/player_driver.h"
#include "runner/script/script_error.h"
#include "runner/script/widget_access.h"

namespace runner {

namespace {
// A touch that has ended or been canceled may still be in the list, so the count alone does not
// say that a finger is down.
bool finger_down(const engine::Input& input) {
  return input.touch_count() > 0 && input.get_touch(0).phase != engine::TouchPhase::ended &&
         input.get_touch(0).phase != engine::TouchPhase::canceled;
}
}  // namespace

void PlayerActions::press(engine::SceneObject& o, const std::string& named) {
  // An empty reason means no objection. Pressability is asked first, so a button that fails both
  // checks is reported as not pressable rather than as covered.
  if (const std::string why = WidgetAccess::why_not_pressable(o); !why.empty())
    throw ExpectationFailed(named + " to be pressable", why);
  if (const std::string why = WidgetAccess::why_not_reachable(o); !why.empty())
    throw ExpectationFailed(named + " to be the top-most thing at its centre", why);
  WidgetAccess::button_of(o)->click();
}

void PlayerActions::type(engine::SceneObject& o, const std::string& named, const std::string& text) {
  auto* field = o.get_component<engine::InputField>();
  if (!field) throw ExpectationFailed("an input field at " + named, "no input field on " + o.path());
  if (!o.active_in_hierarchy()) throw ExpectationFailed(named + " to be shown", "hidden");
  field->set_text_from_user(text);
}

void PlayerActions::touch(engine::Input& input, glm::vec2 at) {
  if (!finger_down(input)) {
    input.set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::began}});
    return;
  }
  // The delta is measured from the last position: a finger at (100, 200) sent to (130, 190) moves
  // by (30, -10).
  const glm::vec2 from = input.get_touch(0).position;
  input.set_touches({engine::Touch{0, at, at - from, engine::TouchPhase::moved}});
}

void PlayerActions::lift(engine::Input& input) {
  if (!finger_down(input)) throw ScriptError("touch up: no finger is down");
  // The finger leaves where it last was, with no movement in the final touch.
  const glm::vec2 at = input.get_touch(0).position;
  input.set_touches({engine::Touch{0, at, {0, 0}, engine::TouchPhase::ended}});
}

void PlayerActions::drive(const platform::DriveCommand& command) {
  platform::PlayerDriver::command = command;
}

}  // namespace runner
