#pragma once
#include <vector>

#include "engine/collider_2d.h"

namespace engine {

// A filled polygon, its corners in the object's local space (offset added), in order around the edge.
// Fewer than three corners make no area: nothing hits it.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<glm::vec2> p) : points(std::move(p)) {}

  std::vector<glm::vec2> points;

  std::vector<glm::vec2> world_points() const;

  std::optional<float> raycast(glm::vec2 origin, glm::vec2 direction, float max_distance) const override;
  bool overlap_point(glm::vec2 point) const override;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  // Calls visit(corner, previous corner) for every edge, in world xy.
  template <class Visit>
  void for_each_world_edge(Visit&& visit) const;
  bool contains_world(glm::vec2 point) const;
};

}  // namespace engine
