#include "platform/vehicle/footprint.h"

#include <cmath>
#include <cstddef>

namespace platform {

float Footprint::reach(glm::vec2 axis) const {
  return half_length * std::abs(glm::dot(forward, axis)) + half_width * std::abs(glm::dot(right(), axis));
}

glm::vec2 Footprint::bounds() const {
  // reach() along the world axes, whose dot products are the components themselves: a product with 1 is
  // exact and one with 0 adds a zero, whose sign the absolute value drops.
  const float fx = std::abs(forward.x);
  const float fy = std::abs(forward.y);
  return {half_length * fx + half_width * fy, half_length * fy + half_width * fx};
}

Footprint::Overlap Footprint::overlap(const Footprint& a, const Footprint& b) {
  const glm::vec2 axes[4] = {a.forward, a.right(), b.forward, b.right()};
  const glm::vec2 between = b.center - a.center;
  Overlap shallowest;  // the overlap on the axis where it is least
  Overlap widest_gap;  // apart: the axis with the widest gap
  bool apart = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const glm::vec2 axis = axes[i];
    const float along = glm::dot(between, axis);
    const float depth = a.reach(axis) + b.reach(axis) - std::abs(along);
    const glm::vec2 normal = along >= 0.0f ? axis : -axis;
    if (depth <= 0.0f && (!apart || depth < widest_gap.depth)) widest_gap = {depth, normal};
    apart = apart || depth <= 0.0f;
    if (i == 0 || depth < shallowest.depth) shallowest = {depth, normal};
  }
  return apart ? widest_gap : shallowest;
}

}  // namespace platform
