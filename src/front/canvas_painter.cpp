/*
 * Paints the tree of UI objects depth first, parents before children, so what comes later lies on
 * top. draw_tree sends an object to the wheel painter, or to an overlay card and its widgets, and
 * passes down a clip that masks narrow. hide_under_top_card can run ahead of draw in the same
 * frame: it searches the tree in the same order for the last upright card and has shapes_ and
 * text_ leave out or darken what lies beneath it. draw_overlay lifts that state on reaching the
 * card, and draw clears whatever is left at the end.
 */
#include "front/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/mask.h"
#include "engine/rect_transform.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/scrollbar.h"
#include "engine/slider.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "front/canvas_geometry.h"
#include "front/canvas_mapping.h"
#include "front/shapes.h"
#include "front/sprite_atlas.h"
#include "front/text_painter.h"
#include "front/touch_control_painter.h"
#include "front/wheel_painter.h"
#include "game/rewards/spin_wheel_manager.h"
#include "game/scenes/screen_layout.h"
#include "platform/vehicle/touch_control.h"

namespace front {

namespace {

// The theme: a dark blue night, warm buttons, white type.
constexpr SDL_Color kCard{22, 30, 54, 255};  // opaque: a card hides what it is drawn over
constexpr SDL_Color kCardEdge{255, 255, 255, 60};
constexpr float kCardRadius = 24.0f;
constexpr SDL_Color kButton{255, 140, 26, 255};
constexpr SDL_Color kButtonDisabled{96, 100, 112, 255};
constexpr SDL_Color kGaugeTrack{0, 0, 0, 140};
constexpr SDL_Color kGaugeFill{46, 204, 113, 255};
constexpr SDL_Color kTextDefault{255, 255, 255, 255};
constexpr SDL_Color kShadow{0, 0, 0, 170};
constexpr SDL_Color kDim{0, 0, 0, 110};  // over the screen under an overlay's card

// White counts as no colour chosen: callers then paint the theme's own colour instead.
bool is_default_white(const engine::Color& c) {
  return c == engine::Color::white;
}

// Window y grows downward, so this is the top-left of the bounding box, also for a rotated quad.
glm::vec2 lo_corner(const glm::vec2 (&q)[4]) {
  return glm::min(glm::min(q[0], q[1]), glm::min(q[2], q[3]));
}
glm::vec2 hi_corner(const glm::vec2 (&q)[4]) {
  return glm::max(glm::max(q[0], q[1]), glm::max(q[2], q[3]));
}

// Rounds outward so that partly covered pixels are included: 10.4 to 20.2 becomes 10 to 21, a
// width of 11.
SDL_Rect bounds(const glm::vec2 (&q)[4]) {
  const glm::vec2 lo = glm::floor(lo_corner(q));
  const glm::vec2 hi = glm::ceil(hi_corner(q));
  return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
          static_cast<int>(hi.y - lo.y)};
}

// Without an overlap the result keeps a's corner but has zero size, which callers test through w
// and h.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
  return out;
}

// The quad with rounded corners of `radius` pixels, as a convex polygon.
std::vector<glm::vec2> rounded(const glm::vec2 (&q)[4], float radius) {
  // The axes come from the quad's own edges, so a rotated tile gets its corners rounded in place.
  // This relies on the corner order bottom-left, top-left, top-right, bottom-right.
  const glm::vec2 right = q[3] - q[0];
  const glm::vec2 up = q[1] - q[0];
  const float w = glm::length(right), h = glm::length(up);
  // Below a pixel the edges may have no length to divide by, so the plain quad is returned.
  if (w < 1.0f || h < 1.0f) return {q[0], q[1], q[2], q[3]};
  const glm::vec2 ux = right / w, uy = up / h;
  // Capped at half the shorter side so that neighbouring arcs meet and do not cross: a 100x20 tile
  // asked for 24 gets 10 and becomes a pill.
  const float r = std::min({radius, w * 0.5f, h * 0.5f});
  const glm::vec2 centres[4] = {q[0] + ux * r + uy * r, q[1] + ux * r - uy * r, q[2] - ux * r - uy * r,
                                q[3] - ux * r + uy * r};
  // Corner i spans from its start direction a quarter turn: bottom-left faces (-x,-y), and so on.
  // Around the tile from the bottom-left corner: each arc turns from one edge's outward normal to the next.
  const glm::vec2 starts[4] = {-uy, -ux, uy, ux};
  const glm::vec2 ends[4] = {-ux, uy, ux, -uy};
  std::vector<glm::vec2> pts;
  const int steps = 5;
  const int order[4] = {0, 1, 2, 3};
  for (int c : order) {
    // Both ends of the quarter turn are included, giving six points 18 degrees apart per corner
    // and 24 in all.
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps * 1.5707964f;
      const glm::vec2 d = starts[c] * std::cos(t) + ends[c] * std::sin(t);
      pts.push_back(centres[c] + d * r);
    }
  }
  return pts;
}

// The part of an upright tile rounded by `radius` that it covers whole, clear of its corners and a
// pixel inside its sides (however its corners fall on whole pixels); empty for a tile at an angle.
SDL_Rect tile_body(const glm::vec2 (&q)[4], float radius) {
  const bool upright = q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y;
  if (!upright) return {0, 0, 0, 0};
  const glm::vec2 lo = lo_corner(q), hi = hi_corner(q);
  // A tile from (10, 20) to (210, 80) with radius 18 gives x 12 to 208 and y 39 to 61. Rounding
  // goes inward, so the body never claims a pixel the tile covers in part.
  const int x0 = static_cast<int>(std::ceil(lo.x)) + 2, x1 = static_cast<int>(std::floor(hi.x)) - 2;
  const int y0 = static_cast<int>(std::ceil(lo.y + radius)) + 1;
  const int y1 = static_cast<int>(std::floor(hi.y - radius)) - 1;
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

engine::Color tint_of(const engine::Image* img) {
  return img ? img->color : engine::Color::white;
}

engine::WidgetRole role_of(const engine::SceneObject& o) {
  const auto* r = o.get_component<engine::RectTransform>();
  return r ? r->role : engine::WidgetRole::plain;
}

// A gauge that happens to be full has a fill of 1 like any plain panel, so its role has to tell it
// apart. Sprites and buttons are never gauges.
bool is_gauge(const engine::SceneObject& o, const engine::Image& img) {
  if (img.sprite || o.get_component<engine::Button>()) return false;
  const engine::WidgetRole role = role_of(o);
  return img.fill_amount() < 1.0f || role == engine::WidgetRole::gauge || role == engine::WidgetRole::stat;
}

// Starts at the parent and stops at the first ancestor with a picture of its own. The button test
// comes first because one object may carry both a button and an image.
bool inside_button(const engine::SceneObject& o) {
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent()) {
    if (auto* b = p->get_component<engine::Button>(); b && b->enabled()) return true;
    if (p->get_component<engine::Image>()) return false;
  }
  return false;
}

// Unlike inside_button, this begins with the object itself and passes through images on the way
// up.
const engine::Button* enclosing_button(const engine::SceneObject& o) {
  for (const engine::SceneObject* p = &o; p; p = p->parent())
    if (auto* b = p->get_component<engine::Button>(); b && b->enabled()) return b;
  return nullptr;
}

}  // namespace

// What stays the same during one walk of the tree. It holds references to the engine and the
// mapping, so it must not outlive the call that built it. The wheels are looked up once here and
// not again for each object.
struct CanvasPainter::Context {
  const engine::Engine& engine;
  const CanvasMapping& mapping;
  bool mouse_held;
  glm::vec2 mouse;  // screen point
  std::vector<game::SpinWheelManager*> wheels;
};

namespace {

// Overlay panels carry no picture of their own; they get a card over a dimmed screen so they read as
// the thing on top (and, being modal, take the taps meant for what they dim).
using game::screen_layout::is_overlay;
using game::screen_layout::on_canvas;

}  // namespace

void CanvasPainter::draw(const engine::Engine& engine, const CanvasMapping& mapping) {
  const engine::Input& input = engine.input();
  const Context ctx{engine, mapping, input.mouse_button(0), input.mouse_position(),
                    engine.find_objects_of_type<game::SpinWheelManager>()};
  const glm::vec2 size = mapping.window_size();
  const SDL_Rect whole{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
  for (const engine::SceneObject* root : engine.roots()) draw_tree(*root, ctx, whole);
  // The walk leaves the clip of the last object set, which would cut off whatever is drawn next.
  SDL_RenderSetClipRect(shapes_.renderer(), nullptr);
  // Also covers a walk that never reached the card, so no hidden area or dimming leaks into later
  // drawing.
  show_all();
}

// Has to run before the things under the card are drawn: on a device it fills the target with the
// card's colour, which would wipe them out. The mouse fields stay empty because the search does
// not read them.
void CanvasPainter::hide_under_top_card(const engine::Engine& engine, const CanvasMapping& mapping) {
  const Context ctx{engine, mapping, false, {}, engine.find_objects_of_type<game::SpinWheelManager>()};
  const glm::vec2 size = mapping.window_size();
  const SDL_Rect whole{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
  top_card_ = nullptr;
  wheel_on_card_ = nullptr;
  for (const engine::SceneObject* root : engine.roots()) find_top_card(*root, ctx, whole);
  if (!top_card_) return;
  shapes_.set_hidden(&top_card_middle_);
  text_.set_hidden(&top_card_middle_);
  // Uses the same on_canvas test as draw_overlay, which lays a dim only for such cards; darkening
  // for another card would have nothing to match.
  if (shapes_.on_device() && on_canvas(*top_card_)) {
    // What the card's dimmed screen will lie over is drawn darkened instead, as the dim would leave
    // it: the dim is then not blended over the screen around the card.
    shapes_.set_dimmed(kDim.a);
    text_.set_dimmed(kDim.a);
  }
  if (shapes_.on_device()) {
    // The card's middle is the card's colour from the start (a device clears at almost no cost, where
    // it shades every pixel it fills); nothing before the card draws there, so the card fills only its
    // rim. Nor is what a wheel on the card will cover with its opaque slices: the colour goes around it.
    const SDL_Rect& square = wheel_square_;
    if (!wheel_on_card_ || square.w <= 0 || square.h <= 0) {
      shapes_.clear(kCard);
      return;
    }
    // The strips above, below, left and right of the square. In an 800x600 window with a 200x200
    // square at (300, 200) they are 800x200 at the top, 800x200 from y 400, and 300x200 on either
    // side.
    const SDL_Rect parts[4] = {{0, 0, whole.w, square.y},
                               {0, square.y + square.h, whole.w, whole.h - square.y - square.h},
                               {0, square.y, square.x, square.h},
                               {square.x + square.w, square.y, whole.w - square.x - square.w, square.h}};
    // A strip is empty where the square touches that edge of the window.
    for (const SDL_Rect& p : parts)
      if (p.w > 0 && p.h > 0) shapes_.fill_opaque(p, kCard);
  }
}

// Forgets the card and the wheel as well as the areas, so overlays met after this are drawn in the
// ordinary way, with their own dim.
void CanvasPainter::show_all() {
  undim();
  top_card_ = nullptr;
  wheel_on_card_ = nullptr;
  shapes_.set_hidden(nullptr);
  text_.set_hidden(nullptr);
}

void CanvasPainter::undim() {
  shapes_.set_dimmed(0);
  text_.set_dimmed(0);
}

// Visits objects in draw_tree's order, with the same skips and mask clips. Each match replaces the
// one before, so the card left at the end is the last one to be drawn.
void CanvasPainter::find_top_card(const engine::SceneObject& o, const Context& ctx, SDL_Rect clip) {
  if (!o.active_self() || o.marked_for_destruction()) return;
  glm::vec2 quad[4];
  SDL_Rect child_clip = clip;
  if (window_quad(o, ctx.mapping, quad)) {
    for (const game::SpinWheelManager* wheel : ctx.wheels) {
      // Counts only once a card has been found, since a wheel met earlier is drawn beneath it.
      if (wheel->wheel == &o && top_card_) {
        wheel_on_card_ = &o;
        wheel_square_ = intersect(clip, WheelPainter::covered(o, quad));
      }
      // The wheel painter draws these, and draw_tree does not descend into them either.
      if (wheel->handle == &o || wheel->wheel == &o) return;
    }
    // An upright card only: its middle, clear of the rounded corners, is one rectangle.
    const bool upright = quad[0].x == quad[1].x && quad[1].y == quad[2].y && quad[2].x == quad[3].x;
    if (is_overlay(o) && upright) {
      const glm::vec2 lo = lo_corner(quad), hi = hi_corner(quad);
      const float r = std::min({kCardRadius, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
      // A corner's arc leaves the square of side r * 0.3 in the card's corner uncovered at most.
      const glm::vec2 a = glm::ceil(lo + glm::vec2(r * 0.35f + 1.0f));
      // Both corners round inward. For a card from 100 to 500 on an axis and r 24, the inset is
      // 9.4 and the middle runs from 110 to 490.
      const glm::vec2 b = glm::floor(hi - glm::vec2(r * 0.35f + 1.0f));
      if (b.x > a.x && b.y > a.y) {
        const SDL_Rect middle{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                              static_cast<int>(b.y - a.y)};
        top_card_ = &o;
        // Clipped like the card itself: where a mask cuts the card off, what lies beneath stays
        // visible and must still be drawn.
        top_card_middle_ = intersect(clip, middle);
        // Any wheel noted so far belongs under this new card.
        wheel_on_card_ = nullptr;
      }
    }
    const auto* mask = o.get_component<engine::Mask>();
    if (mask && mask->enabled()) child_clip = intersect(clip, bounds(quad));
  }
  for (const auto& child : o.children()) find_top_card(*child, ctx, child_clip);
}

void CanvasPainter::note_text(const engine::SceneObject& o, const std::string& text, const TextLayout& layout,
                              glm::vec2 box_top_left, glm::vec2 box_size) {
  if (!record_ || layout.px == 0) return;
  record_->texts.push_back(
      {o.path(), text, layout.px, {layout.top_left, layout.size}, {box_top_left, box_size}, layout.fits});
}

void CanvasPainter::note_cover(const glm::vec2 (&quad)[4]) {
  if (!record_) return;
  const glm::vec2 lo = lo_corner(quad), hi = hi_corner(quad);
  // The text count places the cover in drawing order: a cover noted after three texts stores 3, so
  // texts 0 to 2 came before it.
  record_->covers.push_back({{lo, hi - lo}, record_->texts.size()});
}

void CanvasPainter::draw_tree(const engine::SceneObject& o, const Context& ctx, SDL_Rect clip) {
  // Skips the whole subtree, not just this object.
  if (!o.active_self() || o.marked_for_destruction()) return;
  glm::vec2 quad[4];
  SDL_Rect child_clip = clip;
  // An object without a rect transform draws nothing, yet its children are still visited with the
  // clip it was given.
  if (window_quad(o, ctx.mapping, quad)) {
    // Set again for each object, because a sibling's subtree may have left a narrower clip behind.
    SDL_RenderSetClipRect(shapes_.renderer(), &clip);
    const auto* mask = o.get_component<engine::Mask>();
    const bool masking = mask && mask->enabled();
    for (const game::SpinWheelManager* wheel : ctx.wheels) {
      if (wheel->handle == &o) return;  // drawn with its wheel
      if (wheel->wheel == &o) {
        // The hidden area is the wheel's own square, so it has to be lifted before the wheel is
        // painted or the wheel would be left out.
        if (&o == wheel_on_card_) show_all();
        WheelPainter(shapes_, text_, atlas_).draw(o, quad, wheel->handle);
        return;
      }
    }
    if (is_overlay(o)) draw_overlay(o, ctx, quad);
    // A mask with its graphic turned off still clips its children. The object itself is drawn with
    // its parent's clip; only the children get the narrower one.
    if (!masking || mask->show_mask_graphic) draw_widgets(o, ctx, quad);
    if (masking) child_clip = intersect(clip, bounds(quad));
  }
  for (const auto& child : o.children()) draw_tree(*child, ctx, child_clip);
}

void CanvasPainter::draw_overlay(const engine::SceneObject& o, const Context& ctx,
                                 const glm::vec2 (&quad)[4]) {
  if (on_canvas(o)) {
    // A matching dim level means hide_under_top_card already had the screen drawn darker. Laying
    // the dim as well would darken it twice.
    if (&o == top_card_ && shapes_.dimmed() == kDim.a) {
      undim();  // all before was drawn dimmed
    } else {
      const glm::vec2 size = ctx.mapping.window_size();
      shapes_.fill_rect({0.0f, 0.0f}, size, kDim);
    }
  }
  const auto card = rounded(quad, kCardRadius);
  if (&o == top_card_) {
    // On a device the middle already holds the card's colour: only the rim is filled.
    if (!shapes_.on_device()) shapes_.set_hidden(nullptr);
    shapes_.fill_convex(card, kCard);
    // From here on, all is drawn over the card; until its wheel, save what the wheel will cover.
    const engine::SceneObject* wheel = wheel_on_card_;
    const SDL_Rect square = wheel_square_;
    // This resets wheel_on_card_, hence the copies taken above. The wheel is put back below so
    // that draw_tree knows where to lift the new hidden area.
    show_all();
    if (wheel && square.w > 0 && square.h > 0) {
      wheel_on_card_ = wheel;
      shapes_.set_hidden(&square);
      text_.set_hidden(&square);
    }
  } else {
    shapes_.fill_convex(card, kCard);
  }
  note_cover(quad);
  shapes_.outline(card, 3.0f, SDL_Color{255, 140, 26, 200});
}

void CanvasPainter::draw_widgets(const engine::SceneObject& o, const Context& ctx,
                                 const glm::vec2 (&quad)[4]) {
  // A driving control has its own painter and takes no image, button or text from this one.
  if (const auto* control = o.get_component<platform::TouchControl>(); control && control->enabled()) {
    const bool held = ctx.mouse_held && rect_contains_screen_point(o, ctx.mouse);
    TouchControlPainter(shapes_).draw(*control, quad, held);
    return;
  }
  if (auto* b = o.get_component<engine::Button>(); b && b->enabled())
    draw_button(o, ctx, quad);
  else if (!draw_camera_texture(o, ctx, quad))
    draw_image(o, ctx, quad);
  // Controls go over the object's body and the text comes last, so a label is not painted over by
  // its own tile.
  draw_controls(o, ctx, quad);
  draw_text(o, ctx, quad);
}

// Returns true only when a camera picture was asked for; otherwise the caller falls back to the
// plain image.
bool CanvasPainter::draw_camera_texture(const engine::SceneObject& o, const Context& ctx,
                                        const glm::vec2 (&quad)[4]) {
  auto* renderer = o.get_component<engine::Renderer>();
  if (!renderer || !renderer->enabled() || !camera_view_) return false;
  for (const engine::Material& m : renderer->materials) {
    if (!m.main_texture || !m.main_texture->is_created()) continue;
    for (const engine::Camera* cam : ctx.engine.find_objects_of_type<engine::Camera>()) {
      // The shared texture is the link: the camera that renders into this material's texture is
      // the one to show, and the first match wins.
      if (cam->target_texture != m.main_texture) continue;
      camera_view_(*cam, bounds(quad));
      return true;
    }
  }
  return false;
}

void CanvasPainter::draw_image(const engine::SceneObject& o, const Context&, const glm::vec2 (&quad)[4]) {
  auto* img = o.get_component<engine::Image>();
  if (!img || !img->enabled()) return;
  const SDL_Color colour = to_sdl(img->color);
  if (is_gauge(o, *img)) {
    // Half the height as radius makes the bar a pill.
    const float radius = glm::length(quad[1] - quad[0]) * 0.5f;
    shapes_.fill_convex(rounded(quad, radius), kGaugeTrack);
    const float f = img->fill_amount();
    if (f > 0.0f) {
      // The fill grows along the bar's own bottom edge, so it follows a rotated bar: 0.4 of a 300
      // pixel bar is 120. rounded() shrinks the radius when the filled part is narrower than the
      // bar is high.
      const glm::vec2 right = (quad[3] - quad[0]) * f;
      const glm::vec2 part[4] = {quad[0], quad[1], quad[1] + right, quad[0] + right};
      shapes_.fill_convex(rounded(part, radius), is_default_white(img->color) ? kGaugeFill : colour);
    }
    // A stat bar says what it measures; the HUD's own bars and progress gauges speak for themselves.
    if (role_of(o) == engine::WidgetRole::stat) {
      const std::string& n = o.name();
      const glm::vec2 lo = lo_corner(quad), hi = hi_corner(quad);
      const glm::vec2 at = lo + glm::vec2(radius, 0.0f), box = hi - lo - glm::vec2(radius * 2.0f, 0.0f);
      const TextLayout drawn = text_.draw(n, at, box,
                                          {.size = (hi.y - lo.y) * 0.6f,
                                           .color = kTextDefault,
                                           .align = Align::Left,
                                           .bold = true,
                                           .wrap = false,
                                           .shadow = kShadow});
      note_text(o, n, drawn, at, box);
    }
    return;
  }
  if (img->sprite) {
    // The draw stands first in the condition, so it happens with or without a record. A false
    // result is what gets listed as a placeholder.
    if (!atlas_.draw(img->sprite->name, quad, colour, shapes_, text_) && record_)
      record_->placeholders.push_back(o.path() + " (" + img->sprite->name + ")");
    return;
  }
  if (is_default_white(img->color)) {
    const auto card = rounded(quad, 18.0f);
    shapes_.fill_convex(card, kCard);
    shapes_.outline(card, 2.0f, kCardEdge);
  } else {
    shapes_.fill_convex(rounded(quad, 12.0f), colour);
  }
  // A see-through panel leaves the text beneath it readable, so it is not noted as a cover.
  if (img->color.a >= 0.99f) note_cover(quad);
}

void CanvasPainter::draw_button(const engine::SceneObject& o, const Context& ctx,
                                const glm::vec2 (&quad)[4]) {
  const auto* button = o.get_component<engine::Button>();
  const auto* img = o.get_component<engine::Image>();
  const bool disabled = !button->interactable;
  const bool pressed = !disabled && ctx.mouse_held && rect_contains_screen_point(o, ctx.mouse);
  // A pressed button sinks onto its lip; the lip is the depth of the tile.
  const float lip = std::max(2.0f, glm::length(quad[1] - quad[0]) * 0.08f);
  // Points down the tile's own side, from top-left to bottom-left, so a rotated button sinks along
  // its own axis. A tile 100 high sinks 8 pixels; one 20 high sinks the minimum of 2.
  const glm::vec2 down = glm::normalize(quad[0] - quad[1]) * (pressed ? lip : 0.0f);
  const glm::vec2 face[4] = {quad[0] + down, quad[1] + down, quad[2] + down, quad[3] + down};
  if (img && img->enabled() && img->sprite) {
    SDL_Color tint = to_sdl(img->color);
    if (disabled) tint = shade(tint, 0.45f);
    if (pressed) tint = shade(tint, 0.75f);
    atlas_.draw(img->sprite->name, face, tint, shapes_, text_);
    note_cover(quad);
    return;
  }
  // A button whose image is switched off shows no tile, while one with no image at all gets the
  // theme's.
  if (img && !img->enabled()) return;
  SDL_Color base = img && !is_default_white(img->color) ? to_sdl(tint_of(img)) : kButton;
  if (disabled) base = kButtonDisabled;
  if (pressed) base = shade(base, 0.8f);
  const float radius = std::min(22.0f, glm::length(quad[1] - quad[0]) * 0.3f);
  if (!pressed) {
    const glm::vec2 l = glm::normalize(quad[0] - quad[1]) * lip;
    const glm::vec2 lipq[4] = {quad[0] + l, quad[1] + l, quad[2] + l, quad[3] + l};
    // The lip shows only below the tile: what the opaque tile drawn next covers is not filled twice.
    const SDL_Rect under = base.a == 255 ? tile_body(face, radius) : SDL_Rect{0, 0, 0, 0};
    // There is one hidden area at a time. If a card or wheel already holds it, setting it here
    // would replace theirs and the reset would drop it, so the lip is then filled whole. A
    // translucent tile is never cut, as the lip shows through it.
    const bool cut = under.w > 0 && under.h > 0 && shapes_.hidden_area().w <= 0;
    if (cut) shapes_.set_hidden(&under);
    shapes_.fill_convex(rounded(lipq, radius), shade(base, 0.55f));
    if (cut) shapes_.set_hidden(nullptr);
  }
  const auto tile = rounded(face, radius);
  shapes_.fill_convex(tile, base);
  note_cover(quad);
  shapes_.outline(tile, 2.0f, disabled ? SDL_Color{140, 140, 150, 255} : shade(base, 1.25f));
}

void CanvasPainter::draw_text(const engine::SceneObject& o, const Context& ctx, const glm::vec2 (&quad)[4]) {
  auto* t = o.get_component<engine::Text>();
  // An input field's text is painted by draw_controls, so it is skipped here.
  if (!t || !t->enabled() || t->text.empty() || o.get_component<engine::InputField>()) return;
  const auto* rect = o.get_component<engine::RectTransform>();
  const glm::vec2 lo = lo_corner(quad), hi = hi_corner(quad);
  const glm::vec2 size = hi - lo;
  if (role_of(o) == engine::WidgetRole::badge) {
    // The mark of the chosen picture: a green badge with a check.
    const float r = std::min(size.x, size.y) * 0.45f;
    const glm::vec2 c = lo + size * 0.5f;
    shapes_.fill_circle(c, r, SDL_Color{46, 204, 113, 255});
    shapes_.ring(c, r, std::max(2.0f, r * 0.12f), SDL_Color{255, 255, 255, 255});
    const float w = std::max(2.0f, r * 0.22f);
    // Two strokes make the check, with y growing downward. For r 40 they run from (-18, 0) to (-4,
    // 14) and on to (20, -14) around the centre.
    shapes_.line(c + glm::vec2(-r * 0.45f, 0.0f), c + glm::vec2(-r * 0.1f, r * 0.35f), w,
                 SDL_Color{255, 255, 255, 255});
    shapes_.line(c + glm::vec2(-r * 0.1f, r * 0.35f), c + glm::vec2(r * 0.5f, -r * 0.35f), w,
                 SDL_Color{255, 255, 255, 255});
    return;
  }
  const engine::Button* button = enclosing_button(o);
  TextStyle style;
  // Black is replaced by white, since it would hardly show on the dark cards.
  style.color = t->color == engine::Color::black ? kTextDefault : to_sdl(t->color);
  if (button && !button->interactable) style.color = SDL_Color{200, 200, 205, 255};
  style.shadow = kShadow;
  style.bold = button != nullptr || role_of(o) == engine::WidgetRole::title || inside_button(o);
  style.size = size.y * 0.62f;
  // The pivot picks the side the text keeps to: 0 is left, 0.5 centred, 1 right.
  style.align = rect->pivot.x < 0.25f ? Align::Left : (rect->pivot.x > 0.75f ? Align::Right : Align::Centre);
  // The same test as in draw_button, made on the button's rectangle and not the label's, so label
  // and tile sink together.
  const bool pressed = button && button->interactable && ctx.mouse_held &&
                       rect_contains_screen_point(button->game_object(), ctx.mouse);
  const glm::vec2 pad(size.x * 0.04f, 0.0f);
  // Taken from the label's own height: a label 75 high sinks 6 pixels.
  const float sink = pressed ? std::max(2.0f, size.y * 0.08f) : 0.0f;
  const glm::vec2 at = lo + pad + glm::vec2(0.0f, sink), box = size - pad * 2.0f;
  note_text(o, t->text, text_.draw(t->text, at, box, style), at, box);
}

void CanvasPainter::draw_controls(const engine::SceneObject& o, const Context& ctx,
                                  const glm::vec2 (&quad)[4]) {
  const glm::vec2 lo = lo_corner(quad), hi = hi_corner(quad);
  const glm::vec2 size = hi - lo;
  if (auto* slider = o.get_component<engine::Slider>(); slider && slider->enabled()) {
    const float h = std::max(6.0f, size.y * 0.3f);
    const glm::vec2 track_lo(lo.x, lo.y + (size.y - h) * 0.5f);
    // Corners in the order rounded() expects, bottom-left first; bottom means the larger y here.
    const glm::vec2 track[4] = {track_lo + glm::vec2(0, h), track_lo, track_lo + glm::vec2(size.x, 0),
                                track_lo + glm::vec2(size.x, h)};
    shapes_.fill_convex(rounded(track, h * 0.5f), kGaugeTrack);
    const float x = lo.x + size.x * slider->normalized_value();
    const glm::vec2 fill[4] = {track[0], track[1], {x, track[1].y}, {x, track[0].y}};
    // At the low end there is no fill to see, only the knob.
    if (x > lo.x + 1.0f) shapes_.fill_convex(rounded(fill, h * 0.5f), kButton);
    shapes_.fill_circle({x, lo.y + size.y * 0.5f}, size.y * 0.45f, SDL_Color{255, 255, 255, 255});
    shapes_.ring({x, lo.y + size.y * 0.5f}, size.y * 0.45f, 3.0f, shade(kButton, 0.7f));
  }
  if (auto* bar = o.get_component<engine::Scrollbar>(); bar && bar->enabled()) {
    shapes_.fill_convex(rounded(quad, std::min(size.x, size.y) * 0.5f), kGaugeTrack);
    const bool horizontal = size.x >= size.y;
    // The handle keeps at least a twentieth of the track, so it stays visible for very long
    // content.
    const float len = (horizontal ? size.x : size.y) * std::max(0.05f, bar->size());
    // On a 200 pixel track a size of 0.25 gives a handle of 50, and a value of 0.5 starts it at
    // 75, centred. A vertical bar counts from the bottom, so value 0 rests there.
    const float start = ((horizontal ? size.x : size.y) - len) * bar->value();
    const glm::vec2 a = horizontal ? glm::vec2(lo.x + start, lo.y) : glm::vec2(lo.x, hi.y - start - len);
    const glm::vec2 b = horizontal ? glm::vec2(len, size.y) : glm::vec2(size.x, len);
    const glm::vec2 handle[4] = {a + glm::vec2(0, b.y), a, a + glm::vec2(b.x, 0), a + b};
    shapes_.fill_convex(rounded(handle, std::min(b.x, b.y) * 0.5f), SDL_Color{220, 224, 235, 255});
  }
  if (auto* field = o.get_component<engine::InputField>(); field && field->enabled()) {
    const auto box = rounded(quad, 10.0f);
    shapes_.fill_convex(box, SDL_Color{248, 248, 252, 255});
    shapes_.outline(box, 3.0f, kButton);
    const glm::vec2 pad(size.y * 0.3f, size.y * 0.15f);
    TextStyle style{.size = size.y * 0.5f, .color = {30, 34, 48, 255}, .align = Align::Left, .wrap = false};
    text_.draw(field->text(), lo + pad, size - pad * 2.0f, style);
    // The caret blinks on the engine's real clock, so the same frame always shows it the same way.
    const double t = ctx.engine.time().unscaled_time();
    if (std::fmod(t, 1.0) < 0.5) {
      // The caret follows the measured text but stops at the right end of the text box when the
      // text is wider.
      const float x =
          lo.x + pad.x + std::min(text_.measure(field->text(), style).x, size.x - pad.x * 2.0f) + 2.0f;
      shapes_.line({x, lo.y + pad.y}, {x, hi.y - pad.y}, 3.0f, SDL_Color{30, 34, 48, 255});
    }
  }
}

}  // namespace front
