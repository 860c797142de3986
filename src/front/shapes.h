#pragma once
// Flat-coloured primitives in window pixels (top-left origin), drawn as triangles so that rotated
// rectangles, wedges and rings cost the same as straight ones. Colours are 8-bit RGBA.
#include <SDL.h>

#include <glm/glm.hpp>
#include <span>

#include "engine/color.h"

namespace front {

SDL_Color to_sdl(const engine::Color& c);
SDL_Color rgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255);
// The colour with its channels multiplied by `factor` (alpha kept): shades for edges and pressed looks.
SDL_Color shade(SDL_Color c, float factor);

class Shapes {
 public:
  explicit Shapes(SDL_Renderer* renderer) : renderer_(renderer) {}

  SDL_Renderer* renderer() const { return renderer_; }

  // Any convex polygon, corners in order (either winding).
  void fill_convex(std::span<const glm::vec2> corners, SDL_Color color) const;
  void fill_quad(const glm::vec2 (&corners)[4], SDL_Color color) const { fill_convex(corners, color); }
  void fill_rect(glm::vec2 top_left, glm::vec2 size, SDL_Color color) const;
  // The outline of a polygon, `width` pixels wide, inside and outside of the edge alike.
  void outline(std::span<const glm::vec2> corners, float width, SDL_Color color, bool closed = true) const;
  // A stroke from a to b, `width` pixels wide.
  void line(glm::vec2 a, glm::vec2 b, float width, SDL_Color color) const;
  void fill_circle(glm::vec2 centre, float radius, SDL_Color color) const;
  void ring(glm::vec2 centre, float radius, float width, SDL_Color color) const;
  // A pie slice between two angles (radians, clockwise on screen from the right).
  void fill_wedge(glm::vec2 centre, float radius, float from, float to, SDL_Color color) const;

 private:
  SDL_Renderer* renderer_;
};

}  // namespace front
