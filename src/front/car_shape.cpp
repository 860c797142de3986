/*
 * Paints one car as flat shapes laid back to front, so each later shape covers the earlier ones
 * and the order of the calls matters. Points are given in the car's own frame and turned into
 * window pixels by the heading, so the same numbers serve any direction and size. Small or
 * undetailed cars end early as a dot.
 */
#include "front/car_shape.h"

#include <algorithm>

#include "front/shapes.h"

namespace front {

void CarShape::draw(const Shapes& shapes, glm::vec2 centre, glm::vec2 forward, glm::vec2 size,
                    const CarLook& look, bool detailed) {
  // With window y pointing down, a car heading up (0, -1) gets right = (1, 0).
  const glm::vec2 right(-forward.y, forward.x);
  // (u, v): u across the car from -1 (left) to 1, v along it from -1 (rear) to 1 (nose).
  const auto at = [&](float u, float v) {
    return centre + right * (u * size.x * 0.5f) + forward * (v * size.y * 0.5f);
  };
  const auto box = [&](float u0, float v0, float u1, float v1, SDL_Color c) {
    const glm::vec2 q[4] = {at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)};
    shapes.fill_quad(q, c);
  };
  // The radius is half the length but at least 3 pixels: a length of 4 gives 3, not 2.
  if (!detailed || size.y < 8.0f) {
    const float r = std::max(3.0f, size.y * 0.5f);
    shapes.fill_circle(centre, r, look.colour);
    if (look.player) shapes.ring(centre, r, 2.0f, SDL_Color{255, 255, 255, 255});
    return;
  }
  if (look.boosting) {
    const glm::vec2 flame[3] = {at(-0.5f, -1.0f), at(0.0f, -1.9f), at(0.5f, -1.0f)};
    shapes.fill_convex(flame, SDL_Color{0, 200, 255, 230});
  }
  // Shadow, body, then the cabin and its glass.
  const glm::vec2 drop(size.x * 0.08f, size.x * 0.12f);
  // The offset is added in window pixels after turning, so the shadow falls the same way whatever
  // the heading.
  const glm::vec2 shadow[4] = {at(-1, -1) + drop, at(-1, 1) + drop, at(1, 1) + drop, at(1, -1) + drop};
  shapes.fill_quad(shadow, SDL_Color{0, 0, 0, 90});
  if (look.player) {
    // Must precede the body, which leaves only a rim showing: 5 pixels each side on a car 40 wide.
    const glm::vec2 halo[4] = {at(-1.25f, -1.12f), at(-1.25f, 1.12f), at(1.25f, 1.12f), at(1.25f, -1.12f)};
    shapes.fill_quad(halo, SDL_Color{255, 255, 255, 255});
  }
  box(-1, -1, 1, 1, look.colour);
  box(-0.8f, -0.55f, 0.8f, 0.35f, shade(look.colour, 0.7f));
  box(-0.7f, 0.12f, 0.7f, 0.33f, SDL_Color{170, 210, 240, 255});
  box(-0.7f, -0.52f, 0.7f, -0.38f, SDL_Color{140, 180, 210, 255});
  box(-0.9f, 0.88f, -0.5f, 1.0f, SDL_Color{255, 250, 200, 255});
  box(0.5f, 0.88f, 0.9f, 1.0f, SDL_Color{255, 250, 200, 255});
  box(-0.9f, -1.0f, -0.5f, -0.92f, SDL_Color{200, 20, 20, 255});
  box(0.5f, -1.0f, 0.9f, -0.92f, SDL_Color{200, 20, 20, 255});
  if (look.player) {
    const glm::vec2 tip = at(0.0f, 1.9f);
    const glm::vec2 marker[3] = {tip, at(-0.45f, 1.35f), at(0.45f, 1.35f)};
    shapes.fill_convex(marker, SDL_Color{255, 255, 255, 255});
  }
}

}  // namespace front
