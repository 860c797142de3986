#pragma once
// A car seen from above: body, cabin, windows, lights; the player's car carries a white outline and a
// marker ahead of it, so it is found at a glance.
#include <SDL.h>

#include <glm/glm.hpp>

namespace front {

class Shapes;

constexpr SDL_Color kPlayerColour{46, 204, 113, 255};

struct CarLook {
  SDL_Color colour{200, 200, 200, 255};
  bool player = false;
  bool boosting = false;  // draws the NOS flame
};

class CarShape {
 public:
  // `forward` is a unit direction in window pixels; size is width x length in pixels.
  static void draw(const Shapes& shapes, glm::vec2 centre, glm::vec2 forward, glm::vec2 size,
                   const CarLook& look, bool detailed);
};

}  // namespace front
