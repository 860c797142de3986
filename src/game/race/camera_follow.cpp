/*
 * Moves its own transform behind a target in late_update, easing from the yaw and height it reads
 * back from that transform, so last frame's result is the only state carried over.
 */
#include "game/race/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/transform_owner.h"

namespace game {

void CameraFollow::late_update() {
  if (!target) return;
  const float dt = static_cast<float>(engine().time().delta_time());
  engine::Transform& self = transform();

  const float wantedYaw = target->euler_angles().y;
  const float wantedHeight = target->position().y + height;
  const float currentYaw = self.euler_angles().y;
  const float currentHeight = self.position().y;

  float delta = wantedYaw - currentYaw;
  // Wraps the turn into 0 to 360, and the test below then picks the short way round: from 350 to
  // 10 gives -340, then 20; from 10 to 350 gives 340, then -20.
  delta -= std::floor(delta / 360.0f) * 360.0f;
  delta = std::clamp(delta, 0.0f, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  // The share is capped at 1 so that a long frame lands on the wanted yaw instead of passing it:
  // damping 3 and 0.5 s give 1.5, used as 1.
  const float yaw = currentYaw + delta * std::clamp(rotationDamping * dt, 0.0f, 1.0f);
  const float h = currentHeight + (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

  const glm::vec3 back = engine::quat_from_euler({0.0f, yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 p = target->position() - back * distance;
  p.y = h;
  self.set_position(p);
  self.look_at(target->position());
}

const engine::ClassInfo& CameraFollow::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<CameraFollow>("CameraFollow")
          .field("target", [](const CameraFollow& c) { return engine::owner_of(c.engine(), c.target); })
          .field("distance", &CameraFollow::distance)
          .field("height", &CameraFollow::height)
          .field("heightDamping", &CameraFollow::heightDamping)
          .field("rotationDamping", &CameraFollow::rotationDamping)
          .build();
  return ci;
}

}  // namespace game
