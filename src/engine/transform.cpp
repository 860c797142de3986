#include "engine/transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene_object.h"

namespace engine {

namespace {
float wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0.0f) w += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  return w >= 360.0f ? 0.0f : w;
}
}  // namespace

glm::quat quat_from_euler(const glm::vec3& d) {
  const glm::vec3 r = d * (std::numbers::pi_v<float> / 180.0f);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 euler_from_quat(const glm::quat& q) {
  // Inverse of M = Ry * Rx * Rz; glm matrices are column-major (m[col][row]).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll share one axis, so keep it all in yaw.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  const float k = 180.0f / std::numbers::pi_v<float>;
  return {wrap360(x * k), wrap360(y * k), wrap360(z * k)};
}

const Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::mark_changed() {
  // Stale already means everything below is stale too: nothing was read since.
  if (stale_) return;
  stale_ = true;
  for (const auto& child : owner_.children()) child->transform().mark_changed();
}

void Transform::recompose() const {
  // The same expressions, in the same order, as composing through the parent chain on every read, so
  // cached values are bit for bit what an uncached read would give.
  if (const Transform* p = parent()) {
    p->refresh();
    world_position_ = p->world_position_ + p->world_rotation_ * (p->world_scale_ * local_position_);
    world_rotation_ = p->world_rotation_ * local_rotation_;
    world_scale_ = p->world_scale_ * local_scale_;
  } else {
    world_position_ = local_position_;
    world_rotation_ = local_rotation_;
    world_scale_ = local_scale_;
  }
  stale_ = false;
}

void Transform::set_position(const glm::vec3& world) {
  const Transform* p = parent();
  local_position_ = p ? p->inverse_transform_point(world) : world;
  mark_changed();
}

void Transform::set_rotation(const glm::quat& world) {
  const Transform* p = parent();
  local_rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  mark_changed();
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
  return position() + rotation() * (lossy_scale() * local);
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
  const glm::vec3 s = lossy_scale();
  const glm::vec3 local = glm::inverse(rotation()) * (world - position());
  return {s.x != 0 ? local.x / s.x : 0.0f, s.y != 0 ? local.y / s.y : 0.0f, s.z != 0 ? local.z / s.z : 0.0f};
}

void Transform::look_at(const glm::vec3& target, const glm::vec3& world_up) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = world_up;
  // Looking along the up axis: any perpendicular up will do.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  set_rotation(glm::quatLookAtLH(dir, up));
}

void Transform::rotate(const glm::vec3& euler_degrees) {
  local_rotation_ = glm::normalize(local_rotation_ * quat_from_euler(euler_degrees));
  mark_changed();
}

}  // namespace engine
