#pragma once
#include <cstdint>

#include "engine/collider_2d.h"

namespace engine {

// A disc around the offset; its radius grows with the larger of the world scale's x and y.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float r) : radius(r) {}

  float radius = 0.5f;

  glm::vec2 world_center() const { return world_circle().center; }
  float world_radius() const { return world_circle().radius; }

  std::optional<float> raycast(glm::vec2 origin, glm::vec2 direction, float max_distance) const override;
  bool overlap_point(glm::vec2 point) const override;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  // The circle in world xy, worked out again only when the object moved or the offset or radius changed:
  // a minimap tests every icon near its target against its border each step.
  struct WorldCircle {
    bool known = false;
    std::uint64_t changes = 0;
    glm::vec2 offset{0.0f};
    float local_radius = 0.0f;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
  };
  const WorldCircle& world_circle() const;
  mutable WorldCircle circle_;
};

}  // namespace engine
