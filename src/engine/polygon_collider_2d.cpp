#include "engine/polygon_collider_2d.h"

#include <cmath>

namespace engine {

namespace {

float cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

// Corners are taken to world space as they are visited, so a query allocates nothing.
template <class Visit>
void PolygonCollider2D::for_each_world_edge(Visit&& visit) const {
  glm::vec2 prev = world_point(points.back());
  for (const glm::vec2 p : points) {
    const glm::vec2 cur = world_point(p);
    visit(cur, prev);
    prev = cur;
  }
}

// Even-odd rule, so the corners may run either way round and the outline may be concave.
bool PolygonCollider2D::contains_world(glm::vec2 p) const {
  bool in = false;
  for_each_world_edge([&](glm::vec2 a, glm::vec2 b) {
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  });
  return in;
}

std::vector<glm::vec2> PolygonCollider2D::world_points() const {
  std::vector<glm::vec2> out;
  out.reserve(points.size());
  for (glm::vec2 p : points) out.push_back(world_point(p));
  return out;
}

std::optional<float> PolygonCollider2D::raycast(glm::vec2 origin, glm::vec2 direction,
                                                float max_distance) const {
  if (points.size() < 3) return std::nullopt;
  if (contains_world(origin)) return 0.0f;
  std::optional<float> best;
  for_each_world_edge([&](glm::vec2 end, glm::vec2 a) {
    const glm::vec2 edge = end - a;
    const float denom = cross(direction, edge);
    if (std::abs(denom) < 1e-12f) return;  // parallel: a grazing ray meets the neighbouring edges instead
    const glm::vec2 ao = a - origin;
    const float t = cross(ao, edge) / denom;
    const float s = cross(ao, direction) / denom;
    if (t < 0.0f || t > max_distance || s < 0.0f || s > 1.0f) return;
    if (!best || t < *best) best = t;
  });
  return best;
}

bool PolygonCollider2D::overlap_point(glm::vec2 point) const {
  return points.size() >= 3 && contains_world(point);
}

const ClassInfo& PolygonCollider2D::info() {
  static const ClassInfo ci = ClassBuilder<PolygonCollider2D>("PolygonCollider2D")
                                  .inherit(Collider2D::info())
                                  .field("points", &PolygonCollider2D::points)
                                  .build();
  return ci;
}

}  // namespace engine
