#pragma once
// The touch area of the car screen: how far the pressing finger moved since the previous frame.
#include <glm/glm.hpp>

#include "engine/component.h"

namespace game {

class FixedTouchField : public engine::Component {
 public:
  static FixedTouchField* instance;  // registered on enable

  glm::vec2 TouchDist{0.0f};   // pixels moved since the previous frame
  glm::vec2 PointerOld{0.0f};  // last pointer position
  bool Pressed = false;

  // The platform's pointer events for the area; a negative id is the mouse.
  void OnPointerDown(int pointerId, float x, float y);
  void OnPointerUp();

  // A run that ends without hooks still leaves no registration behind.
  ~FixedTouchField() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void update() override;
  void on_destroy() override;

  int PointerId = 0;

 private:
  void read_pointer_events();

  bool mouse_was_held_ = false;
};

}  // namespace game
