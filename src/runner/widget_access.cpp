/*
 * Reads widgets by looking up components afresh on each call, so an answer holds only until the
 * tree changes. why_not_pressable finds its button through button_of.
 */
#include "runner/widget_access.h"

#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace runner {

// An input field wins over a text on the same object; failing both, the first direct child with a
// text decides, and grandchildren are not searched.
std::optional<std::string> WidgetAccess::text_of(const engine::SceneObject& object) {
  if (auto* field = object.get_component<engine::InputField>()) return field->text();
  if (auto* text = object.get_component<engine::Text>()) return text->text;
  // A button's label usually sits on a child.
  for (const auto& child : object.children())
    if (auto* text = child->get_component<engine::Text>()) return text->text;
  return std::nullopt;
}

engine::Button* WidgetAccess::button_of(const engine::SceneObject& object) {
  return object.get_component<engine::Button>();
}

// The first failing check names the reason, so a hidden object with a disabled button reports
// hidden.
std::string WidgetAccess::why_not_pressable(const engine::SceneObject& object) {
  engine::Button* b = button_of(object);
  if (!b) return "no button on " + object.path();
  if (!object.active_in_hierarchy()) return object.path() + " is hidden";
  if (!b->enabled()) return "the button on " + object.path() + " is switched off";
  if (!b->interactable) return object.path() + " is not interactable";
  return {};
}

}  // namespace runner
