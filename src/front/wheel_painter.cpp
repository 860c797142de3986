#include "front/wheel_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/image.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "front/shapes.h"
#include "front/sprite_atlas.h"
#include "front/text_painter.h"

namespace front {

SDL_Rect WheelPainter::covered(const engine::SceneObject& disc, const glm::vec2 (&q)[4]) {
  const glm::vec2 centre = (q[0] + q[2]) * 0.5f;
  const float r = std::min(glm::length(q[3] - q[0]), glm::length(q[1] - q[0])) * 0.5f * 0.92f;
  const std::size_t n = std::max<std::size_t>(1, disc.child_count());
  for (std::size_t i = 0; i < disc.child_count(); ++i) {
    const auto* icon = disc.child(i).get_component<engine::Image>();
    if (icon && icon->color.a < 1.0f) return {0, 0, 0, 0};  // what lies under shows through this slice
  }
  // The slices' rim is a polygon of 8 corners a slice, inside the circle by a hair.
  const float half = r * std::cos(std::numbers::pi_v<float> / (8.0f * static_cast<float>(n))) *
                         std::numbers::sqrt2_v<float> * 0.5f -
                     1.0f;
  if (!(half > 1.0f)) return {0, 0, 0, 0};
  const glm::vec2 a = glm::ceil(centre - half), b = glm::floor(centre + half);
  return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
          static_cast<int>(b.y - a.y)};
}

void WheelPainter::draw_edge(const engine::SceneObject& disc, const glm::vec2 (&q)[4], glm::vec2 centre,
                             float r) const {
  const SDL_Color shadow{0, 0, 0, 110}, gold{255, 204, 51, 255};
  const glm::vec2 shadow_centre = centre + glm::vec2(0.0f, r * 0.04f);
  if (shapes_.on_device()) {
    // Only the rings that show: the gold edge outside the slices, out from the middle of the white rim
    // over their edge, and the shadow's rim beside it (within 1.02 r of its own centre the shadow lies
    // under the gold disc). A device shades every pixel it fills, and cutting the discs around the
    // square the slices cover left a third of them shaded twice.
    const float rim = std::max(3.0f, r * 0.03f);
    shapes_.ring(shadow_centre, r * 1.06f, r * 0.04f + 1.0f, shadow);
    shapes_.ring(centre, r * 1.06f, r * 0.06f + rim * 0.5f, gold);
    return;
  }
  // The shadow and the gold edge under the slices are drawn only around the square the slices cover.
  const SDL_Rect before = shapes_.hidden_area();
  const SDL_Rect inside = covered(disc, q);
  if (before.w <= 0 && inside.w > 0) shapes_.set_hidden(&inside);
  shapes_.fill_circle(shadow_centre, r * 1.06f, shadow);
  shapes_.fill_circle(centre, r * 1.06f, gold);
  shapes_.set_hidden(before.w > 0 ? &before : nullptr);
}

void WheelPainter::draw_slices(const engine::SceneObject& disc, glm::vec2 centre, glm::vec2 right,
                               glm::vec2 up, float r) const {
  // A direction at `turns` of a full turn counter-clockwise from the disc's top, in the window.
  const auto dir = [&](float turns) {
    const float a = turns * 2.0f * std::numbers::pi_v<float>;
    return -std::sin(a) * right + std::cos(a) * up;
  };
  const std::size_t n = std::max<std::size_t>(1, disc.child_count());
  const float spoke = std::max(2.0f, r * 0.012f);
  const float cell = r * 0.22f;
  enum Part { kWedge, kSpoke, kPicture, kText };
  const auto draw_part = [&](std::size_t i, Part part) {
    const engine::SceneObject& slice = disc.child(i);
    const auto* icon = slice.get_component<engine::Image>();
    const auto* label = slice.get_component<engine::Text>();
    const float t0 = static_cast<float>(i) / static_cast<float>(n),
                t1 = static_cast<float>(i + 1) / static_cast<float>(n);
    const float mid = (t0 + t1) * 0.5f;
    if (part == kWedge) {
      // The centre, then the rim; on a device from the middle of the rim round, as a device fans the
      // polygon out from its first corner: the fan's inner edges are then short chords but one, where
      // from the centre they are eight radii, and each inner edge costs the rasteriser the pixels
      // along it twice.
      glm::vec2 wedge[10];
      const int first = shapes_.on_device() ? 5 : 0;
      for (int k = 0; k < 10; ++k) {
        const int corner = (first + k) % 10;
        wedge[k] =
            corner == 0 ? centre : centre + dir(t0 + (t1 - t0) * static_cast<float>(corner - 1) / 8.0f) * r;
      }
      shapes_.fill_convex(wedge, icon ? to_sdl(icon->color) : SDL_Color{200, 200, 200, 255});
    } else if (part == kSpoke) {
      shapes_.line(centre, centre + dir(t0) * r, spoke, SDL_Color{255, 255, 255, 200});
    } else if (part == kPicture && icon && icon->sprite) {
      const glm::vec2 c = centre + dir(mid) * (r * 0.5f);
      const glm::vec2 pic[4] = {c + glm::vec2(-cell, cell) * 0.5f, c + glm::vec2(-cell, -cell) * 0.5f,
                                c + glm::vec2(cell, -cell) * 0.5f, c + glm::vec2(cell, cell) * 0.5f};
      atlas_.draw(icon->sprite->name, pic, SDL_Color{255, 255, 255, 255}, shapes_, text_);
    } else if (part == kText && label && !label->text.empty()) {
      const glm::vec2 c = centre + dir(mid) * (r * 0.78f);
      text_.draw(label->text, c - glm::vec2(cell * 0.8f, cell * 0.35f), glm::vec2(cell * 1.6f, cell * 0.7f),
                 {.size = cell * 0.45f,
                  .color = {255, 255, 255, 255},
                  .bold = true,
                  .wrap = true,
                  .shadow = {0, 0, 0, 200}});
    }
  };
  if (!shapes_.on_device()) {
    for (std::size_t i = 0; i < disc.child_count(); ++i)
      for (const Part part : {kWedge, kSpoke, kPicture, kText}) draw_part(i, part);
    return;
  }
  // On a device each change between opaque and blended shapes, and each text, is a draw call of its own,
  // which costs a CPU rasteriser more than the pixels of a slice: every slice first, then every spoke,
  // every picture and every text. Slice by slice, the last slice covered the near half of the first
  // spoke; here that half is left out.
  for (std::size_t i = 0; i < disc.child_count(); ++i) draw_part(i, kWedge);
  for (std::size_t i = 1; i < disc.child_count(); ++i) draw_part(i, kSpoke);
  if (disc.child_count() > 0) {
    const glm::vec2 along = dir(0.0f), toward_first = dir(0.25f);
    const glm::vec2 offset = toward_first * (spoke * 0.25f);
    shapes_.line(centre + offset, centre + along * r + offset, spoke * 0.5f, SDL_Color{255, 255, 255, 200});
  }
  for (std::size_t i = 0; i < disc.child_count(); ++i) draw_part(i, kPicture);
  for (std::size_t i = 0; i < disc.child_count(); ++i) draw_part(i, kText);
}

void WheelPainter::draw(const engine::SceneObject& disc, const glm::vec2 (&q)[4],
                        const engine::SceneObject* flap) const {
  const glm::vec2 centre = (q[0] + q[2]) * 0.5f;
  const glm::vec2 right = glm::normalize(q[3] - q[0]);
  const glm::vec2 up = glm::normalize(q[1] - q[0]);
  const float r = std::min(glm::length(q[3] - q[0]), glm::length(q[1] - q[0])) * 0.5f * 0.92f;
  draw_edge(disc, q, centre, r);
  draw_slices(disc, centre, right, up, r);
  shapes_.ring(centre, r, std::max(3.0f, r * 0.03f), SDL_Color{255, 255, 255, 255});
  shapes_.fill_circle(centre, r * 0.14f, SDL_Color{255, 204, 51, 255});
  shapes_.ring(centre, r * 0.14f, std::max(2.0f, r * 0.02f), SDL_Color{140, 90, 10, 255});
  if (!flap) return;
  // The flap hangs from a pin over the top of the wheel and tilts by its own z angle.
  // The flap stays over the top of the screen's wheel whatever the disc's turn.
  const glm::vec2 screen_up(0.0f, -1.0f), screen_right(1.0f, 0.0f);
  const float tilt = glm::radians(flap->transform().local_euler_angles().z);
  const glm::vec2 pin = centre + screen_up * (r * 1.1f);
  const glm::vec2 down = std::sin(tilt) * screen_right - std::cos(tilt) * screen_up;
  const glm::vec2 side(-down.y, down.x);
  const float len = r * 0.2f;
  const glm::vec2 tri[3] = {pin + down * len, pin + side * (len * 0.4f), pin - side * (len * 0.4f)};
  shapes_.fill_convex(tri, SDL_Color{231, 76, 60, 255});
  shapes_.outline(tri, 3.0f, SDL_Color{255, 255, 255, 255});
  shapes_.fill_circle(pin, len * 0.18f, SDL_Color{255, 255, 255, 255});
}

}  // namespace front
