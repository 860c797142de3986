#pragma once
#include "engine/collider_2d.h"

namespace engine {

// A disc around the offset; its radius grows with the larger of the world scale's x and y.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float r) : radius(r) {}

  float radius = 0.5f;

  glm::vec2 world_center() const { return world_point(glm::vec2(0.0f)); }
  float world_radius() const;

  std::optional<float> raycast(glm::vec2 origin, glm::vec2 direction, float max_distance) const override;
  bool overlap_point(glm::vec2 point) const override;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }
};

}  // namespace engine
