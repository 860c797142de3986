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
  // Empty when a tap would press it; otherwise why not.
  static std::string why_not_pressable(const engine::SceneObject& object);
};

}  // namespace runner
