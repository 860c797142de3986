#pragma once
// Constant motion in world space.
#include <glm/glm.hpp>

#include "engine/component.h"

namespace game {

class Movement : public engine::Component {
 public:
  glm::vec3 movementVector{0.0f};  // units per second

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void update() override;
};

}  // namespace game
