#pragma once
// A car's body as the ground sees it: an oriented rectangle. Two footprints touch when they overlap on
// every separating axis (both rectangles' sides); the shallowest axis tells how to part them.
#include <glm/glm.hpp>

namespace platform {

struct Footprint {
  glm::vec2 center{0.0f};         // ground plane (x, z)
  glm::vec2 forward{0.0f, 1.0f};  // unit
  float half_length = 0.0f;
  float half_width = 0.0f;

  glm::vec2 right() const { return {forward.y, -forward.x}; }
  // Half the rectangle's extent along a unit axis.
  float reach(glm::vec2 axis) const;
  // Half extents of the axis-aligned box around it.
  glm::vec2 bounds() const;

  // How deep `b` overlaps `a`: the push that parts them moves b by `normal` × `depth` (normal from a
  // towards b). Depth 0 or below: apart, by at least -depth along `normal`.
  struct Overlap {
    float depth = 0.0f;
    glm::vec2 normal{0.0f};
  };
  static Overlap overlap(const Footprint& a, const Footprint& b);
};

}  // namespace platform
