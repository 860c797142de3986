#pragma once
// What a person's input does to the game, in the words of a scenario script: the window's input
// translator says it, the runner carries it out (and records it), so a played session is a script.
#include <glm/glm.hpp>
#include <string>

namespace engine {
class SceneObject;
}

namespace front {

class InputSink {
 public:
  virtual ~InputSink() = default;
  // A finger tap on the button on `button` (it was on top and pressable when pressed and released).
  virtual void tap(engine::SceneObject& button) = 0;
  // The input field on `field` now holds `text`, as typed.
  virtual void type(engine::SceneObject& field, const std::string& text) = 0;
  // The finger comes down at, or moves to, a screen point (engine screen pixels).
  virtual void touch(glm::vec2 screen_point) = 0;
  virtual void touch_up() = 0;
  // The pedals and the wheel of the player's car: throttle -1 (brake) .. 1, steer -1 (left) .. 1.
  virtual void drive(float throttle, float steer) = 0;
};

}  // namespace front
