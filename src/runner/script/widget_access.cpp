/*
 * Reads a widget's text and explains why its button cannot be pressed. The two why_not functions
 * return an empty string for "no obstacle": one looks at the button's own state, the other asks
 * the raycaster what lies at the centre of the object's rectangle.
 */
#include "runner/script/widget_access.h"

#include <cmath>

#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/ui_raycaster.h"

namespace runner {

// An input field wins over a text widget on the same object. Only direct children are searched,
// and the first one with a text widget gives the answer.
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

std::string WidgetAccess::why_not_pressable(const engine::SceneObject& object) {
  engine::Button* b = button_of(object);
  // Must come first, since the checks below dereference b. Only the first reason that applies is
  // reported.
  if (!b) return "no button on " + object.path();
  if (!object.active_in_hierarchy()) return object.path() + " is hidden";
  if (!b->enabled()) return "the button on " + object.path() + " is switched off";
  if (!b->interactable) return object.path() + " is not interactable";
  return {};
}

std::string WidgetAccess::why_not_reachable(const engine::SceneObject& object) {
  const auto centre = engine::UiRaycaster::screen_centre(object);
  if (!centre) return object.path() + " has no rectangle on the screen";
  const engine::UiRaycaster raycaster(object.engine());
  // An object without a button is null on the right-hand side, so this test alone does not prove
  // there is a button; why_not_pressable() does.
  if (raycaster.button_at(*centre) == button_of(object)) return {};
  const std::string at =
      " at (" + std::to_string(std::lround(centre->x)) + ", " + std::to_string(std::lround(centre->y)) + ")";
  // An overlay is named before any scene object at the same point.
  if (const auto overlay = raycaster.overlay_at(*centre)) return "covered by the " + overlay->name + at;
  const engine::SceneObject* top = raycaster.target_at(*centre);
  return (top ? "covered by " + top->path() : "nothing to press") + at;
}

}  // namespace runner
