/*
 * Draws the visible ad banners and, while the latest shown ad is recent enough, a card over the
 * phone column. Each draw asks both networks for their state, then hands screen rectangles to
 * draw_banner and the ad's kind and age to draw_card. Banner rectangles are in screen pixels with
 * y upward and are mapped to the window, whereas the card is laid out directly in window
 * coordinates. Later shapes cover earlier ones, so the drawing order matters.
 */
#include "front/ad_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "front/canvas_mapping.h"
#include "front/shapes.h"
#include "front/text_painter.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_types.h"

namespace front {

void AdPainter::draw(const engine::Engine& engine, const CanvasMapping& mapping) {
  platform::AdNetworks* networks = platform::AdNetworks::instance;
  // The networks belong to one engine; drawing any other engine shows no ads.
  if (!networks || &networks->game_object().engine() != &engine) return;
  // Where the networks say their banners are, which is where they take taps.
  for (const auto& banner : networks->primary().banners()) {
    if (!banner->visible()) continue;
    if (const auto rect = banner->screen_rect()) draw_banner(mapping, rect->low, rect->size, "Ad  banner");
  }
  if (networks->secondary().banner_visible()) {
    const engine::Screen& screen = engine.screen();
    // As wide as the phone column; the height is converted to pixels by the screen's density
    // before banner_rect places it.
    const glm::vec2 size(screen.column().size.x,
                         platform::AdNetworks::kSecondaryBannerHeightDp * screen.pixels_per_point());
    const engine::ScreenRect rect = platform::banner_rect(platform::AdPosition::Bottom, size, screen);
    draw_banner(mapping, rect.low, rect.size, "Ad  banner (second network)");
  }
  // The most recent show of either network.
  std::optional<platform::ShownAd> shown = networks->primary().last_shown();
  // On equal times the second network's ad wins.
  if (auto s = networks->secondary().last_shown(); s && (!shown || s->real_time >= shown->real_time))
    shown = s;
  if (!shown) return;
  // Unscaled time, so the card ages at the same rate whatever the game's time scale. A negative
  // age draws nothing.
  const double age = engine.time().unscaled_time() - shown->real_time;
  if (age >= 0.0 && age < kCardSeconds) draw_card(mapping, platform::AdWorld::name_of(shown->kind), age);
}

void AdPainter::draw_banner(const CanvasMapping& mapping, glm::vec2 low, glm::vec2 size, const char* label) {
  // The window's origin is at the top, so the corner to map is the top edge, low.y + size.y.
  const glm::vec2 top_left = mapping.to_window({low.x, low.y + size.y});
  const glm::vec2 px = size * mapping.scale();
  shapes_.fill_rect(top_left, px, SDL_Color{250, 250, 250, 255});
  // The stripe takes 5% of the height but at least 2 pixels, so it stays visible on a thin banner.
  shapes_.fill_rect(top_left, {px.x, std::max(2.0f, px.y * 0.05f)}, SDL_Color{255, 193, 7, 255});
  // Badge and label at the scale of a strip banner of that width, also on a tall one (the big banner).
  const float strip = std::min(px.y, px.x * 0.16f);
  // A 600 x 500 banner has strip min(500, 96) = 96 and a badge 57.6 high; a 600 x 60 one has strip
  // 60 and a badge 36 high.
  const float badge = strip * 0.6f;
  shapes_.fill_rect(top_left + glm::vec2(strip * 0.2f), {badge * 1.3f, badge}, SDL_Color{255, 193, 7, 255});
  text_.draw("AD", top_left + glm::vec2(strip * 0.2f), {badge * 1.3f, badge},
             {.size = badge * 0.6f, .color = {30, 30, 30, 255}, .bold = true, .wrap = false});
  text_.draw(label, top_left, px, {.size = strip * 0.4f, .color = {60, 60, 70, 255}, .wrap = false});
}

void AdPainter::draw_card(const CanvasMapping& mapping, const char* kind, double age) {
  const glm::vec2 origin = mapping.column_origin(), size = mapping.column_size();
  shapes_.fill_rect(origin, size, SDL_Color{0, 0, 0, 200});
  const glm::vec2 card_size = size * glm::vec2(0.84f, 0.6f);
  // Half the leftover space on each side centres the card: a 400 x 800 column gives a 336 x 480
  // card, offset by (32, 160).
  const glm::vec2 card = origin + (size - card_size) * 0.5f;
  shapes_.fill_rect(card, card_size, SDL_Color{245, 245, 250, 255});
  shapes_.fill_rect(card, {card_size.x, card_size.y * 0.12f}, SDL_Color{255, 193, 7, 255});
  // Text and close control scale with the shorter side, so they keep their proportions on a narrow
  // or a flat card.
  const float unit = std::min(card_size.x, card_size.y);
  text_.draw("Advertisement", card, {card_size.x, card_size.y * 0.12f},
             {.size = unit * 0.07f, .color = {30, 30, 30, 255}, .bold = true, .wrap = false});
  text_.draw(kind, card + glm::vec2(0.0f, card_size.y * 0.35f), {card_size.x, card_size.y * 0.2f},
             {.size = unit * 0.1f, .color = {40, 44, 60, 255}, .bold = true, .wrap = false});
  // Close control: a countdown while the ad must be watched, then the cross.
  const glm::vec2 close_size(unit * 0.12f);
  // Leaves a fifth of the control's width free at the right, and starts at 15% of the height to
  // clear the 12% heading strip.
  const glm::vec2 close = card + glm::vec2(card_size.x - close_size.x * 1.2f, card_size.y * 0.15f);
  if (age >= kCloseSeconds) {
    shapes_.fill_circle(close + close_size * 0.5f, close_size.x * 0.5f, SDL_Color{40, 44, 60, 255});
    // Each arm reaches 0.22 * sqrt(2), about 0.31 of the control's width, from the centre, inside
    // the circle's radius of 0.5.
    const float d = close_size.x * 0.22f;
    const glm::vec2 c = close + close_size * 0.5f;
    shapes_.line(c - glm::vec2(d), c + glm::vec2(d), close_size.x * 0.1f, SDL_Color{255, 255, 255, 255});
    shapes_.line(c + glm::vec2(-d, d), c + glm::vec2(d, -d), close_size.x * 0.1f,
                 SDL_Color{255, 255, 255, 255});
  } else {
    // Rounded up, so the last fraction of a second still reads 1, and 0 is not shown because this
    // branch needs age below kCloseSeconds.
    const int left = static_cast<int>(std::ceil(kCloseSeconds - age));
    // The box starts two control widths to the left and is three wide, so its right edge, where
    // the text is aligned, matches that of the cross's circle.
    text_.draw(
        "closes in " + std::to_string(left), close - glm::vec2(close_size.x * 2.0f, 0.0f),
        {close_size.x * 3.0f, close_size.y},
        {.size = close_size.y * 0.4f, .color = {90, 90, 100, 255}, .align = Align::Right, .wrap = false});
  }
}

}  // namespace front
