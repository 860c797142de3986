#pragma once
// What the runner reads off widgets: the text an object shows, its button and whether a finger can use it.
#include <optional>
#include <string>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace runner {

class WidgetAccess {
 public:
  // The text the object shows (a text widget or an input field), if it has one.
  static std::optional<std::string> text_of(const engine::SceneObject& object);
  static engine::Button* button_of(const engine::SceneObject& object);
  // Empty when the button would take a press (shown, switched on, interactable); otherwise why not.
  static std::string why_not_pressable(const engine::SceneObject& object);
  // Empty when a finger at the button's centre would reach it (it is the top-most there); otherwise
  // what is there instead ("covered by PATH").
  static std::string why_not_reachable(const engine::SceneObject& object);
};

}  // namespace runner
