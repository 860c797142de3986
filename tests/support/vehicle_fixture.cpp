/*
 * Builds test routes at y = 0 and measures cars against them; distances and headings ignore
 * height.
 */
#include "support/vehicle_fixture.h"

#include <algorithm>
#include <cmath>

namespace test_support {

std::vector<glm::vec3> rounded_rectangle(float w, float h, float r) {
  std::vector<glm::vec3> pts{{0.0f, 0.0f, -h / 2}};  // middle of the near side, heading +x
  auto straight_to = [&](glm::vec3 end, bool include_end) {
    const glm::vec3 start = pts.back();
    // A 100 m straight gives 2.5, rounded to 3 steps of 33.3 m; the minimum of one avoids dividing
    // by zero on short ones.
    const int steps = std::max(1, static_cast<int>(std::lround(glm::length(end - start) / 40.0f)));
    for (int i = 1; i < steps + (include_end ? 1 : 0); ++i)
      pts.push_back(start + (end - start) * (static_cast<float>(i) / static_cast<float>(steps)));
  };
  const glm::vec2 centers[4] = {
      {w / 2 - r, -h / 2 + r}, {w / 2 - r, h / 2 - r}, {-w / 2 + r, h / 2 - r}, {-w / 2 + r, -h / 2 + r}};
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k <= 2; ++k) {
      // Corner c turns from -90° + 90°·c, so c = 1 gives 0°, 45° and 90°.
      const float a = (-90.0f + 90.0f * static_cast<float>(c) + 45.0f * static_cast<float>(k)) * kPi / 180.0f;
      const glm::vec3 p(centers[c].x + r * std::cos(a), 0.0f, centers[c].y + r * std::sin(a));
      if (k == 0)
        straight_to(p, true);
      else
        pts.push_back(p);
    }
  }
  straight_to(pts.front(), false);
  return pts;
}

float off_route(const std::vector<glm::vec3>& pts, glm::vec3 p) {
  const glm::vec2 q(p.x, p.z);
  float best = 1e9f;
  // Legs join consecutive points only; a lone point returns 1e9.
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const glm::vec2 a(pts[i - 1].x, pts[i - 1].z);
    const glm::vec2 ab = glm::vec2(pts[i].x, pts[i].z) - a;
    // Clamping holds the nearest point within the leg; neighbouring points must differ, or this
    // divides zero by zero.
    const float u = std::clamp(glm::dot(q - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::length(q - (a + ab * u)));
  }
  return best;
}

float yaw_towards(glm::vec3 from, glm::vec3 to) {
  // Yaw 0 faces +z and 90 faces +x, hence x comes first.
  return std::atan2(to.x - from.x, to.z - from.z) * 180.0f / kPi;
}

}  // namespace test_support
