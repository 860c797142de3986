#pragma once
// The per-car component: the car's tuning and price, its live race position, and its reactions to NOS
// pickups and to touching an opponent.
#include <cstdint>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace platform {
class CarController;
}

namespace game {

class PlayerScript : public engine::Component {
 public:
  engine::SceneObject* speedParticle = nullptr;  // speed effect of the player's car
  platform::CarController* vehicleController = nullptr;
  float speed = 0.0f;  // top speed given to the car
  float gearShiftingUpRPM = 0.0f;
  float maxEngineTorque = 0.0f;
  float maxEngineTorqueAtRpm = 0.0f;
  float brake = 0.0f;
  std::int32_t avoidancePriority = 0;
  std::int32_t position = 0;  // live race position, 1 = leading
  bool AI = false;
  std::int32_t price = 0;

  // Writes the four tuning values into the car's controller again.
  void SetValues();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
  void update() override;
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
