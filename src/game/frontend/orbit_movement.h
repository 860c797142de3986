#pragma once
// The menu camera on the car screen: a finger drag turns it around the stand, and the turn carries on
// with a momentum that dies down smoothly.
#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class OrbitMovement : public engine::Component {
 public:
  engine::SceneObject* target = nullptr;  // the point orbited
  float distance = 5.0f;
  float xSpeed = 120.0f;  // drag gains
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;  // pitch limits, degrees
  float yMaxLimit = 80.0f;
  float distanceMin = 0.5f;
  float distanceMax = 15.0f;
  float smoothTime = 2.0f;     // damping rate of the momentum, per second
  float rotationYAxis = 0.0f;  // yaw, degrees
  float rotationXAxis = 0.0f;  // pitch, degrees
  float velocityX = 0.0f;      // momentum, degrees per frame
  float velocityY = 0.0f;
  static float HorizontalInput;
  static OrbitMovement* instance;  // registered on enable
  float xpos = 0.0f;               // offsets of the camera from the view axis
  float ypos = 0.0f;

  float GetX() const { return velocityX; }
  static float ClampAngle(float angle, float min, float max);

  // A run that ends without hooks still leaves no registration behind.
  ~OrbitMovement() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void start() override;
  void late_update() override;
  void on_destroy() override;
};

}  // namespace game
