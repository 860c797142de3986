#pragma once
// The kit's shared race camera: follows a target car from behind at a distance and height.
#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace platform {

class RaceCamera : public engine::Component {
 public:
  static RaceCamera* instance;

  engine::SceneObject* target = nullptr;  // the car followed
  float distance = 6.0f;                  // third-person follow distance, metres
  float height = 2.0f;

  // The object the camera sits on (its own).
  engine::SceneObject& camera_object() const { return game_object(); }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void late_update() override;
  void on_destroy() override;
};

}  // namespace platform
