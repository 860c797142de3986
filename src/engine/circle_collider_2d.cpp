/*
 * Keeps a circle's world centre and radius cached, and answers ray and point queries through the
 * Disc that disc() builds from that cache.
 */
#include "engine/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"

namespace engine {

const CircleCollider2D::WorldCircle& CircleCollider2D::world_circle() const {
  const Transform& t = game_object().transform();
  WorldCircle& w = circle_;
  // Offset and radius are public and can change without notice, so copies of them are compared
  // too.
  if (w.known && w.changes == t.changes() && w.offset == offset && w.local_radius == radius) return w;
  // Read before the count is kept: reading composes the values the count then vouches for.
  w.center = world_point(glm::vec2(0.0f));
  const glm::vec3 s = t.lossy_scale();
  // Radius 0.5 under scale (-2, 1, 5) gives 1: abs undoes mirroring, and z plays no part.
  w.radius = radius * std::max(std::abs(s.x), std::abs(s.y));
  w.changes = t.changes();
  w.offset = offset;
  w.local_radius = radius;
  w.known = true;
  return w;
}

std::optional<float> CircleCollider2D::raycast(glm::vec2 origin, glm::vec2 direction,
                                               float max_distance) const {
  // The direction must have unit length, since cast solves a quadratic whose leading coefficient
  // is 1.
  return disc().cast(origin, direction, max_distance);
}

bool CircleCollider2D::overlap_point(glm::vec2 point) const {
  return disc().contains(point);
}

const ClassInfo& CircleCollider2D::info() {
  static const ClassInfo ci = ClassBuilder<CircleCollider2D>("CircleCollider2D")
                                  .inherit(Collider2D::info())
                                  .field("radius", &CircleCollider2D::radius)
                                  .build();
  return ci;
}

}  // namespace engine
