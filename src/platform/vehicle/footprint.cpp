#include "platform/vehicle/footprint.h"

#include <cmath>

namespace platform {

float Footprint::reach(glm::vec2 axis) const {
  return half_length * std::abs(glm::dot(forward, axis)) + half_width * std::abs(glm::dot(right(), axis));
}

glm::vec2 Footprint::bounds() const {
  return {reach({1.0f, 0.0f}), reach({0.0f, 1.0f})};
}

Footprint::Overlap Footprint::overlap(const Footprint& a, const Footprint& b) {
  const glm::vec2 axes[4] = {a.forward, a.right(), b.forward, b.right()};
  const glm::vec2 between = b.center - a.center;
  Overlap best;
  bool first = true;
  for (const glm::vec2& axis : axes) {
    const float along = glm::dot(between, axis);
    const float depth = a.reach(axis) + b.reach(axis) - std::abs(along);
    if (depth <= 0.0f) return {depth, axis};
    if (first || depth < best.depth) {
      best.depth = depth;
      best.normal = along >= 0.0f ? axis : -axis;
      first = false;
    }
  }
  return best;
}

}  // namespace platform
