/*
 * Paints a placeholder screen for the first video player the engine finds, and nothing when there
 * is none. Positions come from the mapping's column, while text heights, the icon and the bar's
 * thickness scale with its shorter side. Shapes are queued back to front, so the backdrop must
 * stay first and the bar's filled part after its track.
 */
#include "front/video_painter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/video_player.h"
#include "front/canvas_mapping.h"
#include "front/shapes.h"
#include "front/text_painter.h"

namespace front {

void VideoPainter::draw(const engine::Engine& engine, const CanvasMapping& mapping) {
  for (const engine::VideoPlayer* video : engine.find_objects_of_type<engine::VideoPlayer>()) {
    const glm::vec2 lo = mapping.column_origin(), size = mapping.column_size();
    const float unit = std::min(size.x, size.y);
    shapes_.fill_rect(lo, size, SDL_Color{8, 8, 12, 255});
    // Film-strip holes along both long edges.
    const float hole = unit * 0.03f;
    // Holes and gaps are equally long, and the loop stops before a hole would reach the bottom
    // edge. In a 1000 x 1000 column a hole is 30 pixels, so they start at 30, 90 and so on up to
    // 930.
    for (float y = lo.y + hole; y + hole < lo.y + size.y; y += hole * 2.0f) {
      shapes_.fill_rect({lo.x + hole * 0.5f, y}, {hole, hole}, SDL_Color{60, 60, 70, 255});
      shapes_.fill_rect({lo.x + size.x - hole * 1.5f, y}, {hole, hole}, SDL_Color{60, 60, 70, 255});
    }
    const glm::vec2 centre = lo + size * 0.5f;
    const float r = unit * 0.12f;
    shapes_.fill_circle(centre, r, SDL_Color{255, 255, 255, 40});
    if (video->is_playing()) {
      const glm::vec2 play[3] = {centre + glm::vec2(-r * 0.35f, -r * 0.5f),
                                 centre + glm::vec2(r * 0.55f, 0.0f),
                                 centre + glm::vec2(-r * 0.35f, r * 0.5f)};
      shapes_.fill_convex(play, SDL_Color{255, 255, 255, 230});
    } else {
      // Two bars mirrored about the centre, from 0.35 r to 0.1 r on either side.
      shapes_.fill_rect(centre + glm::vec2(-r * 0.35f, -r * 0.45f), {r * 0.25f, r * 0.9f},
                        SDL_Color{255, 255, 255, 230});
      shapes_.fill_rect(centre + glm::vec2(r * 0.1f, -r * 0.45f), {r * 0.25f, r * 0.9f},
                        SDL_Color{255, 255, 255, 230});
    }
    const TextStyle title{.size = unit * 0.06f, .color = {255, 255, 255, 255}, .bold = true, .wrap = false};
    // Without wrapping, a long clip name shrinks to the column's width instead of breaking into
    // lines.
    text_.draw("video: " + video->clip, lo + glm::vec2(0.0f, size.y * 0.28f), {size.x, unit * 0.08f}, title);
    char time[64];
    std::snprintf(time, sizeof time, "%.1f / %.1f s%s", video->time(), video->length,
                  video->is_playing() ? "" : "  (paused)");
    text_.draw(time, lo + glm::vec2(0.0f, size.y * 0.62f), {size.x, unit * 0.06f},
               {.size = unit * 0.045f, .color = {220, 220, 230, 255}, .wrap = false});
    const glm::vec2 bar_lo = lo + glm::vec2(size.x * 0.1f, size.y * 0.7f);
    const glm::vec2 bar(size.x * 0.8f, unit * 0.015f);
    shapes_.fill_rect(bar_lo, bar, SDL_Color{70, 70, 80, 255});
    // A length of zero gives an empty bar rather than a division by zero, and the clamp below
    // keeps the fill inside its track. At 15 of 60 seconds a quarter is filled.
    const float done = video->length > 0.0 ? static_cast<float>(video->time() / video->length) : 0.0f;
    shapes_.fill_rect(bar_lo, {bar.x * std::clamp(done, 0.0f, 1.0f), bar.y}, SDL_Color{231, 76, 60, 255});
    return;  // one video fills the screen
  }
}

}  // namespace front
