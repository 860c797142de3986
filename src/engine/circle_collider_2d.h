#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/collider_2d.h"

namespace engine {

// A disc around the offset; its radius grows with the larger of the world scale's x and y.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float r) : radius(r) {}

  float radius = 0.5f;

  // The disc in world xy, and the answers of raycast and overlap_point for it: a caller that asks many
  // points of one disc in a row works it out once.
  struct Disc {
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    bool contains(glm::vec2 point) const {
      const glm::vec2 d = point - center;
      return glm::dot(d, d) <= radius * radius;
    }
    std::optional<float> cast(glm::vec2 origin, glm::vec2 direction, float max_distance) const {
      const glm::vec2 m = origin - center;
      const float c = glm::dot(m, m) - radius * radius;
      if (c <= 0.0f) return 0.0f;
      const float b = glm::dot(m, direction);
      if (b > 0.0f) return std::nullopt;  // outside and heading away
      const float disc = b * b - c;
      if (disc < 0.0f) return std::nullopt;
      const float t = -b - std::sqrt(disc);
      if (t > max_distance) return std::nullopt;
      return t;
    }
  };
  Disc disc() const {
    const WorldCircle& w = world_circle();
    return {w.center, w.radius};
  }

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
