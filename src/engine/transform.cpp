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

// A turn of +0 is exactly what angleAxis makes of it (cos 0 = 1, sin 0 = +0 on every axis), without
// the sine and cosine: most rotations turn about one axis only.
glm::quat turn(float radians, const glm::vec3& axis) {
  if (radians == 0.0f && !std::signbit(radians)) return {1.0f, 0.0f, 0.0f, 0.0f};
  return glm::angleAxis(radians, axis);
}

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Inverse of M = Ry * Rx * Rz; glm matrices are column-major (m[col][row]).
struct EulerBasis {
  explicit EulerBasis(const glm::quat& q)
      : m(glm::mat3_cast(glm::normalize(q))), sx(glm::clamp(-m[2][1], -1.0f, 1.0f)) {}
  // Looking straight up or down: yaw and roll share one axis, so it is all kept in yaw.
  bool pole() const { return !(std::abs(sx) < 0.99999f); }
  float x() const { return std::asin(sx); }
  float y() const { return pole() ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]); }
  float z() const { return pole() ? 0.0f : std::atan2(m[0][1], m[1][1]); }
  glm::mat3 m;
  float sx;
};
}  // namespace

glm::quat quat_from_euler(const glm::vec3& d) {
  const glm::vec3 r = d * (std::numbers::pi_v<float> / 180.0f);
  const glm::quat qx = turn(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = turn(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = turn(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 euler_from_quat(const glm::quat& q) {
  const EulerBasis b(q);
  return {wrap360(b.x() * kDegrees), wrap360(b.y() * kDegrees), wrap360(b.z() * kDegrees)};
}

float euler_angle_from_quat(const glm::quat& q, int axis) {
  const EulerBasis b(q);
  const float radians = axis == 0 ? b.x() : axis == 1 ? b.y() : b.z();
  return wrap360(radians * kDegrees);
}

const Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::mark_changed() {
  // Stale already means everything below is stale too: nothing was read since.
  if (stale_) return;
  stale_ = true;
  ++changes_;  // once per read: while stale nobody has seen the values since the last count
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
