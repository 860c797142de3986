#pragma once
// A test driver: the "Vertical" axis moves the object along its own forward axis, "Horizontal" turns it.
#include "engine/component.h"

namespace game {

class Player : public engine::Component {
 public:
  float moveSpeed = 20.0f;      // units per second at full axis
  float rotationSpeed = 30.0f;  // degrees per second at full axis

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void update() override;
};

}  // namespace game
