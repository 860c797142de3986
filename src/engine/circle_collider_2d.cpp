#include "engine/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"

namespace engine {

const CircleCollider2D::WorldCircle& CircleCollider2D::world_circle() const {
  const Transform& t = game_object().transform();
  WorldCircle& w = circle_;
  if (w.known && w.changes == t.changes() && w.offset == offset && w.local_radius == radius) return w;
  // Read before the count is kept: reading composes the values the count then vouches for.
  w.center = world_point(glm::vec2(0.0f));
  const glm::vec3 s = t.lossy_scale();
  w.radius = radius * std::max(std::abs(s.x), std::abs(s.y));
  w.changes = t.changes();
  w.offset = offset;
  w.local_radius = radius;
  w.known = true;
  return w;
}

std::optional<float> CircleCollider2D::raycast(glm::vec2 origin, glm::vec2 direction,
                                               float max_distance) const {
  const WorldCircle& w = world_circle();
  const glm::vec2 m = origin - w.center;
  const float r = w.radius;
  const float c = glm::dot(m, m) - r * r;
  if (c <= 0.0f) return 0.0f;
  const float b = glm::dot(m, direction);
  if (b > 0.0f) return std::nullopt;  // outside and heading away
  const float disc = b * b - c;
  if (disc < 0.0f) return std::nullopt;
  const float t = -b - std::sqrt(disc);
  if (t > max_distance) return std::nullopt;
  return t;
}

bool CircleCollider2D::overlap_point(glm::vec2 point) const {
  const WorldCircle& w = world_circle();
  const glm::vec2 d = point - w.center;
  const float r = w.radius;
  return glm::dot(d, d) <= r * r;
}

const ClassInfo& CircleCollider2D::info() {
  static const ClassInfo ci = ClassBuilder<CircleCollider2D>("CircleCollider2D")
                                  .inherit(Collider2D::info())
                                  .field("radius", &CircleCollider2D::radius)
                                  .build();
  return ci;
}

}  // namespace engine
