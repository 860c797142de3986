#include "front/touch_control_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "front/shapes.h"
#include "platform/vehicle/touch_control.h"

namespace front {

namespace {

constexpr SDL_Color kPad{20, 26, 46, 140};
constexpr SDL_Color kPadHeld{255, 140, 26, 200};
constexpr SDL_Color kEdge{255, 255, 255, 150};

// The quad with its corners cut by `r`: a cheap rounded pad.
std::array<glm::vec2, 8> cut(const glm::vec2 (&q)[4], float r) {
  std::array<glm::vec2, 8> out{};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 prev = q[(i + 3) % 4], next = q[(i + 1) % 4];
    const float rp = std::min(r, glm::length(prev - q[i]) * 0.5f);
    const float rn = std::min(r, glm::length(next - q[i]) * 0.5f);
    out[static_cast<std::size_t>(2 * i)] = q[i] + glm::normalize(prev - q[i]) * rp;
    out[static_cast<std::size_t>(2 * i + 1)] = q[i] + glm::normalize(next - q[i]) * rn;
  }
  return out;
}

}  // namespace

void TouchControlPainter::draw(const platform::TouchControl& control, const glm::vec2 (&quad)[4],
                               bool held) const {
  if (control.kind == platform::TouchControlKind::Wheel) {
    draw_wheel(quad, held);
    return;
  }
  const float side = std::min(glm::length(quad[1] - quad[0]), glm::length(quad[3] - quad[0]));
  const auto pad = cut(quad, side * 0.2f);
  shapes_.fill_convex(pad, held ? kPadHeld : kPad);
  shapes_.outline(pad, std::max(2.0f, side * 0.03f), kEdge);
  if (control.kind == platform::TouchControlKind::Tilt) {
    // The phone's screen inside its frame, and its top edge: it leans as the car steers.
    const glm::vec2 c = (quad[0] + quad[2]) * 0.5f;
    glm::vec2 inner[4];
    for (int i = 0; i < 4; ++i) inner[i] = c + (quad[i] - c) * 0.8f;
    shapes_.outline(inner, std::max(2.0f, side * 0.04f), kEdge);
  }
}

void TouchControlPainter::draw_wheel(const glm::vec2 (&quad)[4], bool held) const {
  const glm::vec2 c = (quad[0] + quad[2]) * 0.5f;
  const glm::vec2 up = (quad[1] - quad[0]) * 0.5f, right = (quad[3] - quad[0]) * 0.5f;
  const float r = std::min(glm::length(up), glm::length(right)) * 0.92f;
  if (r < 2.0f) return;
  const glm::vec2 u = glm::normalize(up), x = glm::normalize(right);
  const SDL_Color rim = held ? kPadHeld : SDL_Color{235, 235, 240, 220};
  shapes_.fill_circle(c, r, kPad);
  shapes_.ring(c, r * 0.88f, r * 0.16f, rim);
  // Spokes to the left, right and bottom of the hub; a mark on the rim's top shows the turn.
  for (const glm::vec2 d : {x, -x, -u}) shapes_.line(c, c + d * (r * 0.8f), r * 0.12f, rim);
  shapes_.fill_circle(c, r * 0.22f, rim);
  shapes_.fill_circle(c + u * (r * 0.88f), r * 0.1f, SDL_Color{231, 76, 60, 255});
}

}  // namespace front
