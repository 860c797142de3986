#pragma once
// The kit's on-screen driving controls: see-through pads for the pedals and arrows (lit while held), the
// steering wheel as a rim with spokes turned as the car is steered, and the tilt gauge as a phone
// leaning with the steering.
#include <glm/glm.hpp>

namespace platform {
class TouchControl;
}

namespace front {

class Shapes;

class TouchControlPainter {
 public:
  explicit TouchControlPainter(const Shapes& shapes) : shapes_(shapes) {}

  // `quad` is the control's rectangle in the window, turned with its transform.
  void draw(const platform::TouchControl& control, const glm::vec2 (&quad)[4], bool held) const;

 private:
  void draw_wheel(const glm::vec2 (&quad)[4], bool held) const;

  const Shapes& shapes_;
};

}  // namespace front
