#pragma once
// The mouse and the fingers on the kit's on-screen driving controls, turned into pedals and steering:
// a pointer held on a pedal or an arrow holds it; a pointer that grabbed the steering wheel turns it as
// it goes round the wheel's centre (back to straight when let go); with the tilt scheme the pointer's
// position across the screen stands in for the phone's tilt (held still while it presses a pedal).
// A pointer holds the control it came down on until it is lifted, wherever it moves meanwhile.
// Objects are remembered by pointer only to be compared with the live hit test, never followed.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/vehicle/touch_control.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace front {

struct Pedals {
  float throttle = 0.0f;  // -1 (brake) .. 1
  float steer = 0.0f;     // -1 (left) .. 1
  bool operator==(const Pedals&) const = default;
};

class ControlPointers {
 public:
  static constexpr std::int64_t kMouse = -1;       // the mouse's pointer id; fingers use their own
  static constexpr std::int64_t kMouseRight = -2;  // its right button: a second finger

  // A pointer comes down at a screen point; true when a control took it.
  bool press(std::int64_t pointer, glm::vec2 at, engine::Engine& engine);
  void move(std::int64_t pointer, glm::vec2 at, engine::Engine& engine);
  void release(std::int64_t pointer);
  // Where the mouse is, held or not: the stand-in for tilt.
  void hover(glm::vec2 at) { hover_ = at; }
  // The device's own tilt (-1 left .. 1 right) where it has an orientation sensor: it takes the
  // pointer's place from the first reading on.
  void device_tilt(float steer) { device_tilt_ = steer; }
  // What the held controls (and the tilt) ask for now.
  Pedals pedals(const engine::Engine& engine);
  void reset();

 private:
  struct Hold {
    std::int64_t pointer = 0;
    platform::TouchControlKind kind = platform::TouchControlKind::Throttle;
    const engine::SceneObject* control = nullptr;
    float grab = 0.0f;   // the pointer's angle round the wheel when it grabbed it, radians
    float angle = 0.0f;  // now
  };
  static std::optional<float> angle_round(const engine::SceneObject& wheel, glm::vec2 at);
  bool tilting(const engine::Engine& engine) const;

  std::vector<Hold> holds_;
  std::optional<glm::vec2> hover_;
  std::optional<float> device_tilt_;
  float tilt_ = 0.0f;
};

}  // namespace front
