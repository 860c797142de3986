/*
 * Turns finger drags into a camera orbit around target. Each late_update adds the drag to a
 * per-frame velocity, adds the velocity to yaw and pitch, rebuilds the pose from those angles and
 * then damps the velocity, so the turn coasts after the finger lifts. The menu enables and
 * disables this component to hand the camera over.
 */
#include "game/frontend/orbit_movement.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/run_statics.h"
#include "engine/transform.h"
#include "game/frontend/fixed_touch_field.h"

namespace game {

float OrbitMovement::HorizontalInput = 0.0f;
namespace {
// A static outlives its scene, so a new run in the same process would otherwise begin with the
// last run's value.
[[maybe_unused]] const bool kResetsEachRun =
    engine::RunStatics::on_new_run([] { OrbitMovement::HorizontalInput = 0.0f; });
}  // namespace
OrbitMovement* OrbitMovement::instance = nullptr;

void OrbitMovement::on_enable() {
  instance = this;
}

void OrbitMovement::on_destroy() {
  if (instance == this) instance = nullptr;
}

OrbitMovement::~OrbitMovement() {
  if (instance == this) instance = nullptr;
}

// Takes yaw and pitch from the placed camera, so the orbit begins at that angle instead of
// snapping to zero.
void OrbitMovement::start() {
  const glm::vec3 euler = transform().euler_angles();
  rotationYAxis = euler.y;
  rotationXAxis = euler.x;
}

// Folds at most one full turn before limiting: with limits -20 and 80, 370 becomes 10, while 100
// is cut to 80.
float OrbitMovement::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void OrbitMovement::late_update() {
  if (!target) return;
  const glm::vec2 drag = FixedTouchField::instance ? FixedTouchField::instance->TouchDist : glm::vec2(0.0f);
  velocityX += xSpeed * drag.x * 0.02f;
  velocityY += ySpeed * drag.y * 0.02f;
  rotationYAxis += velocityX;
  // Only pitch is limited; yaw may keep growing through full turns.
  rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
  const glm::quat rotation = engine::quat_from_euler({rotationXAxis, rotationYAxis, 0.0f});
  // With no rotation and zero xpos and ypos, the camera sits distance units from the target along
  // negative z.
  const glm::vec3 position = rotation * glm::vec3(xpos, ypos, -distance) + target->transform().position();
  transform().set_rotation(rotation);
  transform().set_position(position);
  // At 0.016 s per frame and smoothTime 2, t is 0.032 and about 97 % of the velocity survives.
  // Without the upper limit, a frame longer than 0.5 s would make the factor negative and reverse
  // the spin.
  const float t = std::clamp(static_cast<float>(engine().time().delta_time()) * smoothTime, 0.0f, 1.0f);
  velocityX *= 1.0f - t;
  velocityY *= 1.0f - t;
}

const engine::ClassInfo& OrbitMovement::info() {
  using O = OrbitMovement;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<O>("OrbitMovement")
          .instance(&O::instance)
          .field("target", &O::target)
          .field("distance", &O::distance)
          .field("xSpeed", &O::xSpeed)
          .field("ySpeed", &O::ySpeed)
          .field("yMinLimit", &O::yMinLimit)
          .field("yMaxLimit", &O::yMaxLimit)
          .field("distanceMin", &O::distanceMin)
          .field("distanceMax", &O::distanceMax)
          .field("smoothTime", &O::smoothTime)
          .field("rotationYAxis", &O::rotationYAxis)
          .field("rotationXAxis", &O::rotationXAxis)
          .field("velocityX", &O::velocityX)
          .field("velocityY", &O::velocityY)
          .field("HorizontalInput", [](const O&) { return O::HorizontalInput; })
          .field("xpos", &O::xpos)
          .field("ypos", &O::ypos)
          .build();
  return ci;
}

}  // namespace game
