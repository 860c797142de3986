#include "engine/transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene_object.h"

namespace engine {

namespace {
float wrap360(float deg) {
  // fmod keeps a zero as it is, sign and all, and any angle already in range: no call needed for those.
  if (deg == 0.0f || (deg > 0.0f && deg < 360.0f)) return deg;
  float w = std::fmod(deg, 360.0f);
  if (w < 0.0f) w += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  return w >= 360.0f ? 0.0f : w;
}

bool is_plus_zero(float v) {
  return v == 0.0f && !std::signbit(v);
}

// The axis of a turn about one axis only (the other two angles exactly +0, this one finite and not
// zero), or -1.
int single_axis(const glm::vec3& r) {
  int axis = -1;
  for (int a = 0; a < 3; ++a) {
    if (is_plus_zero(r[a])) continue;
    if (axis >= 0 || r[a] == 0.0f || !std::isfinite(r[a])) return -1;
    axis = a;
  }
  return axis;
}

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Inverse of M = Ry * Rx * Rz; glm matrices are column-major (m[col][row]).
struct EulerBasis {
  explicit EulerBasis(const glm::quat& q)
      : m(glm::mat3_cast(glm::normalize(q))), sx(glm::clamp(-m[2][1], -1.0f, 1.0f)) {}
  // Looking straight up or down: yaw and roll share one axis, so it is all kept in yaw.
  bool pole() const { return !(std::abs(sx) < 0.99999f); }
  // asin(0) and atan2(0, x > 0) are that zero, sign and all: a car on flat ground has two such angles.
  float x() const { return sx == 0.0f ? sx : std::asin(sx); }
  float y() const { return pole() ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]); }
  float z() const {
    if (pole()) return 0.0f;
    return m[0][1] == 0.0f && m[1][1] > 0.0f ? m[0][1] : std::atan2(m[0][1], m[1][1]);
  }
  glm::mat3 m;
  float sx;
};
}  // namespace

glm::quat quat_from_euler(const glm::vec3& d) {
  const glm::vec3 r = d * (std::numbers::pi_v<float> / 180.0f);
  // A turn about one axis (a car's yaw, an icon's roll): the product below multiplies it by two
  // identities, which changes no bit of it (products with 1 and sums with zeros are exact, and its zeros
  // all come out +0), so only its own sine and cosine are needed.
  if (const int axis = single_axis(r); axis >= 0) {
    const float half = r[axis] * 0.5f;
    const float s = std::sin(half);
    glm::quat q(std::cos(half), 0.0f, 0.0f, 0.0f);
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
    return glm::normalize(q);
  }
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::quat quat_from_yaw(float degrees) {
  // quat_from_euler's turn about one axis, for the y axis: the same products in the same order.
  const float r = degrees * (std::numbers::pi_v<float> / 180.0f);
  if (r == 0.0f || !std::isfinite(r)) return quat_from_euler({0.0f, degrees, 0.0f});
  const float half = r * 0.5f;
  return glm::normalize(glm::quat(std::cos(half), 0.0f, std::sin(half), 0.0f));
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
  if (counts_in_parent_)
    if (SceneObject* p = owner_.parent()) ++p->transform().child_changes_;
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
  assign(local_position_, p ? p->inverse_transform_point(world) : world);
}

void Transform::set_rotation(const glm::quat& world) {
  const Transform* p = parent();
  assign(local_rotation_, glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

void Transform::set_pose(const glm::vec3& position, const glm::quat& rotation) {
  const Transform* p = parent();
  const glm::quat local_rotation = glm::normalize(p ? glm::inverse(p->rotation()) * rotation : rotation);
  const glm::vec3 local_position = p ? p->inverse_transform_point(position) : position;
  const bool same = std::memcmp(&local_rotation_, &local_rotation, sizeof local_rotation) == 0 &&
                    std::memcmp(&local_position_, &local_position, sizeof local_position) == 0;
  if (same) return;
  local_rotation_ = local_rotation;
  local_position_ = local_position;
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
