#pragma once
// A smooth chase camera: keeps `distance` behind and `height` above its target, easing its yaw (the
// short way round) and its height towards the target's.
#include "engine/component.h"
#include "engine/transform.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  engine::Transform* target = nullptr;  // nothing happens without one
  float distance = 10.0f;
  float height = 5.0f;
  float heightDamping = 2.0f;    // per second
  float rotationDamping = 3.0f;  // per second

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void late_update() override;
};

}  // namespace game
