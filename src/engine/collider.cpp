#include "engine/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {

namespace {

constexpr float kSlop = 1e-4f;

}  // namespace

bool overlaps(const WorldSphere& a, const WorldSphere& b) {
  const glm::vec3 d = b.center - a.center;
  const float reach = a.radius + b.radius + kSlop;
  return glm::dot(d, d) <= reach * reach;
}

bool overlaps(const WorldSphere& s, const WorldBox& b) {
  // In box space the closest point of the box is the clamped centre.
  const glm::vec3 local = glm::transpose(b.axes) * (s.center - b.center);
  const glm::vec3 closest = glm::clamp(local, -b.half_extents, b.half_extents);
  const glm::vec3 d = local - closest;
  const float reach = s.radius + kSlop;
  return glm::dot(d, d) <= reach * reach;
}

bool overlaps(const WorldBox& a, const WorldBox& b) {
  // Separating axes: the three face normals of each box and the nine edge cross products.
  glm::mat3 r;
  glm::mat3 abs_r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // The epsilon keeps near-parallel edges, whose cross product is almost zero, from faking a gap.
      abs_r[i][j] = std::abs(r[i][j]) + 1e-6f;
    }
  }
  const glm::vec3 d = b.center - a.center;
  const glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
  const glm::vec3& ea = a.half_extents;
  const glm::vec3& eb = b.half_extents;

  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    const float rb = eb[0] * abs_r[i][0] + eb[1] * abs_r[i][1] + eb[2] * abs_r[i][2];
    if (std::abs(t[i]) > ra + rb + kSlop) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * abs_r[0][j] + ea[1] * abs_r[1][j] + ea[2] * abs_r[2][j];
    const float rb = eb[j];
    const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(proj) > ra + rb + kSlop) return false;
  }
  // Axis a_i x b_j, expressed in a's frame; i1, i2 and j1, j2 are the other two indices in turn. Written
  // out for each pair, so that every index is a constant.
  const auto apart_on_cross = [&](int i, int i1, int i2, int j, int j1, int j2) {
    const float ra = ea[i1] * abs_r[i2][j] + ea[i2] * abs_r[i1][j];
    const float rb = eb[j1] * abs_r[i][j2] + eb[j2] * abs_r[i][j1];
    const float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
    return std::abs(proj) > ra + rb + kSlop;
  };
  if (apart_on_cross(0, 1, 2, 0, 1, 2) || apart_on_cross(0, 1, 2, 1, 2, 0) ||
      apart_on_cross(0, 1, 2, 2, 0, 1))
    return false;
  if (apart_on_cross(1, 2, 0, 0, 1, 2) || apart_on_cross(1, 2, 0, 1, 2, 0) ||
      apart_on_cross(1, 2, 0, 2, 0, 1))
    return false;
  if (apart_on_cross(2, 0, 1, 0, 1, 2) || apart_on_cross(2, 0, 1, 1, 2, 0) ||
      apart_on_cross(2, 0, 1, 2, 0, 1))
    return false;
  return true;
}

Aabb bounds_of(const WorldSphere& s) {
  return {s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
}

Aabb bounds_of(const WorldBox& b) {
  // The box's reach along each world axis: its half extents projected through the rotation.
  glm::vec3 reach(0.0f);
  for (int i = 0; i < 3; ++i) reach += glm::abs(b.axes[i]) * b.half_extents[i];
  return {b.center - reach, b.center + reach};
}

Aabb bounds_of(const WorldShape& shape) {
  if (const auto* box = std::get_if<WorldBox>(&shape)) return bounds_of(*box);  // a car's
  return bounds_of(std::get<WorldSphere>(shape));
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
  return std::visit(
      [](const auto& x, const auto& y) {
        using X = std::decay_t<decltype(x)>;
        using Y = std::decay_t<decltype(y)>;
        if constexpr (std::is_same_v<X, WorldBox> && std::is_same_v<Y, WorldSphere>)
          return engine::overlaps(y, x);
        else
          return engine::overlaps(x, y);
      },
      a, b);
}

Collider::~Collider() {
  // A collider can go without its hooks (a run that ends as a crash); physics must not keep it.
  if (physics_) physics_->forget(*this);
}

std::uint64_t Collider::id() const {
  if (id_ == 0) id_ = engine().physics().next_id_++;
  return id_;
}

void Collider::awake() {
  physics_ = &engine().physics();
  id();
}

void Collider::on_enable() {
  engine().physics().add(*this);
}
void Collider::on_disable() {
  engine().physics().remove(*this);
}
void Collider::on_destroy() {
  engine().physics().remove(*this);
}

bool Collider::remeasure() {
  const Transform& t = transform();
  // Bit for bit: a size set to what it was changes nothing, and no rounding can hide a change.
  const auto kept = [](const glm::vec3& now, const glm::vec3& then) {
    return std::memcmp(&now, &then, sizeof now) == 0;
  };
  if (seen_ && t.changes() == last_changes_ && kept(center, last_center_) && kept(extent(), last_extent_))
    return true;
  WorldShape shape;
  Aabb bounds;
  measure(shape, bounds);
  const bool same = seen_ && shape == last_shape_;
  last_shape_ = shape;
  last_bounds_ = bounds;
  last_changes_ = t.changes();  // read after measuring, which brought the world values up to date
  last_center_ = center;
  last_extent_ = extent();
  return same;
}

glm::vec3 Collider::world_center() const {
  return transform().transform_point(center);
}

const ClassInfo& Collider::info() {
  static const ClassInfo ci = ClassBuilder<Collider>("Collider")
                                  .field("is_trigger", &Collider::is_trigger)
                                  .field("center", &Collider::center)
                                  .build();
  return ci;
}

}  // namespace engine
