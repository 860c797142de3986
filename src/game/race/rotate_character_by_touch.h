#pragma once
// Turns a model about the world vertical by horizontal swipes: 30 pixels right at speed 1 is -30 degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"
#include "engine/input.h"

namespace game {

class Rotate_CharacterByTouch : public engine::Component {
 public:
  engine::Touch touch;                          // the last first touch read
  glm::vec2 touch_position{0.0f};               // not used
  glm::quat rotationY{1.0f, 0.0f, 0.0f, 0.0f};  // the last turn applied
  float rotation_Speed = 1.0f;                  // degrees per pixel

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void update() override;
};

}  // namespace game
