#pragma once
// One of the kit's on-screen driving controls: a pedal or arrow held down by a finger, the steering wheel
// dragged round, or the tilt gauge. The window reads what fingers do to them and drives the player's car;
// the wheel and the tilt gauge turn each frame to show the steering the car was given.
#include <cstdint>

#include "engine/component.h"
#include "engine/value.h"

namespace platform {

enum class TouchControlKind : std::int32_t {
  Left = 0,
  Right = 1,
  Brake = 2,
  Throttle = 3,
  Wheel = 4,
  Tilt = 5
};
const engine::EnumInfo& enum_info(TouchControlKind);

class TouchControl : public engine::Component {
 public:
  TouchControlKind kind = TouchControlKind::Throttle;
  // The wheel's turn at full lock, degrees; the tilt gauge leans a third of it.
  static constexpr float kWheelLock = 120.0f;

  // The steering the controls show, -1 (left) .. 1.
  static float shown_steer();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void update() override;
};

}  // namespace platform
