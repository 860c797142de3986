/*
 * Poses the wheel and the tilt gauge from PlayerDriver::command, which they share, so no control
 * stores a steering value of its own.
 */
#include "platform/vehicle/touch_control.h"

#include <algorithm>

#include "engine/transform.h"
#include "platform/vehicle/player_driver.h"

namespace platform {

const engine::EnumInfo& enum_info(TouchControlKind) {
  // These numbers repeat the header's enum values, so change both together.
  static const engine::EnumInfo info{
      "TouchControlKind",
      {{"Left", 0}, {"Right", 1}, {"Brake", 2}, {"Throttle", 3}, {"Wheel", 4}, {"Tilt", 5}}};
  return info;
}

float TouchControl::shown_steer() {
  const DriveCommand& c = PlayerDriver::command;
  // In modes other than fixed the controls read 0 and sit centred.
  return c.mode == DriveMode::fixed ? std::clamp(c.steer, -1.0f, 1.0f) : 0.0f;
}

void TouchControl::update() {
  if (kind != TouchControlKind::Wheel && kind != TouchControlKind::Tilt) return;
  // A steer of 0.5 turns the wheel to -60 degrees and the gauge to -20.
  const float lock = kind == TouchControlKind::Wheel ? kWheelLock : kWheelLock / 3.0f;
  // Turning right is clockwise on the screen: a negative turn about the canvas's z.
  transform().set_local_euler_angles({0.0f, 0.0f, -shown_steer() * lock});
}

const engine::ClassInfo& TouchControl::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<TouchControl>("TouchControl")
          .field("kind", &TouchControl::kind)
          .field("shown_steer", [](const TouchControl&) { return shown_steer(); })
          .build();
  return ci;
}

}  // namespace platform
