#include "front/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace front {

namespace {

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Vertex vertex(glm::vec2 p, SDL_Color c) {
  return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0.0f, 0.0f}};
}

// Segments per full turn for a circle of that radius: smooth enough, never wasteful.
int segments(float radius) {
  return std::clamp(static_cast<int>(radius * 0.6f), 16, 96);
}

}  // namespace

SDL_Color to_sdl(const engine::Color& c) {
  return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Color rgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return SDL_Color{r, g, b, a};
}

SDL_Color shade(SDL_Color c, float factor) {
  const auto f = [factor](Uint8 v) { return channel(static_cast<float>(v) / 255.0f * factor); };
  return SDL_Color{f(c.r), f(c.g), f(c.b), c.a};
}

void Shapes::fill_convex(std::span<const glm::vec2> corners, SDL_Color color) const {
  if (corners.size() < 3 || color.a == 0) return;
  std::vector<SDL_Vertex> v;
  v.reserve((corners.size() - 2) * 3);
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    v.push_back(vertex(corners[0], color));
    v.push_back(vertex(corners[i], color));
    v.push_back(vertex(corners[i + 1], color));
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Shapes::fill_rect(glm::vec2 top_left, glm::vec2 size, SDL_Color color) const {
  const glm::vec2 c[4] = {top_left, top_left + glm::vec2(size.x, 0.0f), top_left + size,
                          top_left + glm::vec2(0.0f, size.y)};
  fill_quad(c, color);
}

void Shapes::line(glm::vec2 a, glm::vec2 b, float width, SDL_Color color) const {
  const glm::vec2 d = b - a;
  const float len = glm::length(d);
  if (len <= 0.0f) return;
  const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
  const glm::vec2 c[4] = {a + n, b + n, b - n, a - n};
  fill_quad(c, color);
}

void Shapes::outline(std::span<const glm::vec2> corners, float width, SDL_Color color, bool closed) const {
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
    line(corners[i], corners[(i + 1) % n], width, color);
    // Round joints so thick outlines have no notches at the corners.
    if (width > 2.0f) fill_circle(corners[(i + 1) % n], width * 0.5f, color);
  }
}

void Shapes::fill_circle(glm::vec2 centre, float radius, SDL_Color color) const {
  fill_wedge(centre, radius, 0.0f, 2.0f * std::numbers::pi_v<float>, color);
}

void Shapes::ring(glm::vec2 centre, float radius, float width, SDL_Color color) const {
  if (radius <= 0.0f || color.a == 0) return;
  const int n = segments(radius);
  const float inner = std::max(0.0f, radius - width);
  std::vector<SDL_Vertex> v;
  v.reserve(static_cast<std::size_t>(n) * 6);
  for (int i = 0; i < n; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(n);
    const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    v.push_back(vertex(centre + d0 * radius, color));
    v.push_back(vertex(centre + d1 * radius, color));
    v.push_back(vertex(centre + d1 * inner, color));
    v.push_back(vertex(centre + d0 * radius, color));
    v.push_back(vertex(centre + d1 * inner, color));
    v.push_back(vertex(centre + d0 * inner, color));
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Shapes::fill_wedge(glm::vec2 centre, float radius, float from, float to, SDL_Color color) const {
  if (radius <= 0.0f || color.a == 0 || to <= from) return;
  const float span = to - from;
  const int n = std::max(2, static_cast<int>(std::ceil(static_cast<float>(segments(radius)) * span /
                                                       (2.0f * std::numbers::pi_v<float>))));
  std::vector<SDL_Vertex> v;
  v.reserve(static_cast<std::size_t>(n) * 3);
  for (int i = 0; i < n; ++i) {
    const float a0 = from + span * static_cast<float>(i) / static_cast<float>(n);
    const float a1 = from + span * static_cast<float>(i + 1) / static_cast<float>(n);
    v.push_back(vertex(centre, color));
    v.push_back(vertex(centre + glm::vec2(std::cos(a0), std::sin(a0)) * radius, color));
    v.push_back(vertex(centre + glm::vec2(std::cos(a1), std::sin(a1)) * radius, color));
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace front
