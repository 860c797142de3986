#include "front/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "front/draw_list.h"

namespace front {

namespace {

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Coordinates are held within this many pixels of the origin before they become whole numbers.
constexpr float kFar = 1 << 22;

// Rows of the picture written together when queued shapes are drawn: a band of a tall phone picture
// (32 rows of 1080 pixels, 138 KB) fits the core's own cache.
constexpr int kBand = 32;

// Segments per full turn for a circle of that radius: smooth enough, never wasteful.
int segments(float radius) {
  return std::clamp(static_cast<int>(radius * 0.6f), 16, 96);
}

// dst = dst * (255 - a) / 255 + src * a / 255 in every byte, as SDL blends a fill: `add` is the source
// pixel with its bytes already multiplied by a (its alpha byte is a itself). Two bytes of a pixel at a
// time in 16-bit lanes, where x / 255 is exactly (x + 1 + (x >> 8)) >> 8 for every product of two
// bytes; the sum never carries into the next byte.
using Pixels4 = Uint32 __attribute__((vector_size(16)));        // four pixels, for the compiler's vector code
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));  // the same bytes as eight 16-bit lanes

Pixels4 blended(Pixels4 v, Uint32 add, Uint32 inverse) {
  constexpr Uint32 kLanes = 0x00FF00FFu;
  const auto scaled = [inverse](Pixels4 lanes) {
    const Lanes8 x = reinterpret_cast<Lanes8>(lanes) * static_cast<std::uint16_t>(inverse);
    return reinterpret_cast<Pixels4>((x + 1 + (x >> 8)) >> 8);
  };
  return (scaled(v & kLanes) | (scaled((v >> 8) & kLanes) << 8)) + add;
}

Uint32 blended(Uint32 v, Uint32 add, Uint32 inverse) {
  const Pixels4 four = {v, 0, 0, 0};
  return blended(four, add, inverse)[0];
}

void blend_pixels(Uint32* p, int count, Uint32 add, Uint32 inverse) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    Pixels4 v;
    std::memcpy(&v, p + i, sizeof v);
    v = blended(v, add, inverse);
    std::memcpy(p + i, &v, sizeof v);
  }
  for (; i < count; ++i) p[i] = blended(p[i], add, inverse);
}

// Plain stores: SDL's own fill streams past the cache, and the next shape reads these pixels again.
void paint_pixels(Uint32* p, int count, Uint32 value) {
  const Pixels4 v = {value, value, value, value};
  int i = 0;
  for (; i + 4 <= count; i += 4) std::memcpy(p + i, &v, sizeof v);
  for (; i < count; ++i) p[i] = value;
}

// Blends pixels with their own alpha a as SDL copies a blended texture: every byte becomes
// (src * a >> 8) + (dst * (255 - a) >> 8), the source's alpha byte taken as 255; a source pixel of
// alpha 0 leaves the pixel, one of alpha 255 replaces it.
Pixels4 copied(Pixels4 d, Pixels4 s) {
  constexpr Uint32 kLanes = 0x00FF00FFu;
  const Pixels4 a = s >> 24;
  const Pixels4 inverse = 255u - a;
  const auto weighed = [](Pixels4 lanes, Pixels4 by) {
    return reinterpret_cast<Pixels4>((reinterpret_cast<Lanes8>(lanes) * reinterpret_cast<Lanes8>(by)) >> 8);
  };
  const Pixels4 keep = inverse | (inverse << 16);
  // Blue and red in one pair of lanes, green and alpha (the source's taken as 255) in the other.
  const Pixels4 low = weighed(s & kLanes, a | (a << 16)) + weighed(d & kLanes, keep);
  const Pixels4 high =
      weighed(((s >> 8) & 0xFFu) | 0x00FF0000u, a | (a << 16)) + weighed((d >> 8) & kLanes, keep);
  const Pixels4 mixed = (low & kLanes) | ((high & kLanes) << 8);
  const Pixels4 none = a == 0u, whole = a == 255u;
  return (mixed & ~(none | whole)) | (d & none) | (s & whole);
}

void copy_pixels(Uint32* d, const Uint32* s, int count) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    Pixels4 from, to;
    std::memcpy(&from, s + i, sizeof from);
    if ((from[0] | from[1] | from[2] | from[3]) >> 24 == 0) continue;  // clear around the letters
    std::memcpy(&to, d + i, sizeof to);
    to = copied(to, from);
    std::memcpy(d + i, &to, sizeof to);
  }
  for (; i < count; ++i) {
    const Pixels4 to = copied(Pixels4{d[i], 0, 0, 0}, Pixels4{s[i], 0, 0, 0});
    d[i] = to[0];
  }
}

}  // namespace

const Uint32* Shapes::source_row(const Command& c, int x, int y) {
  const auto* base = static_cast<const std::uint8_t*>(c.source->pixels);
  return reinterpret_cast<const Uint32*>(base + static_cast<std::ptrdiff_t>(y - c.y) * c.source->pitch +
                                         static_cast<std::ptrdiff_t>(x - c.x) * 4);
}

Shapes::Shapes(SDL_Renderer* renderer, SDL_Surface* pixels) : renderer_(renderer), pixels_(pixels) {
  SDL_RendererInfo info{};
  in_rows_ = SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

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

void Shapes::pixel_rows(std::span<const glm::vec2> corners, const SDL_Rect& bounds,
                        std::vector<SDL_Rect>& out) {
  const std::size_t n = corners.size();
  if (n < 3 || bounds.w <= 0 || bounds.h <= 0) return;
  // Corners on whole pixels, truncated as SDL's own triangles place them, so that the same shape covers
  // the same pixels whichever way it is drawn; worked out once for the shapes drawn here (circles have
  // at most a hundred corners).
  const auto snap = [&corners](std::size_t i) {
    return glm::trunc(glm::clamp(corners[i], glm::vec2(-kFar), glm::vec2(kFar)));
  };
  constexpr std::size_t kKept = 128;
  std::array<glm::vec2, kKept> snapped;
  const bool kept = n <= kKept;
  for (std::size_t i = 0; kept && i < n; ++i) snapped[i] = snap(i);
  const auto at = [&](std::size_t i) { return kept ? snapped[i] : snap(i); };
  std::size_t top = 0;
  float lowest = at(0).y, highest = lowest;
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;
    const float y = at(i).y;
    if (y < lowest) lowest = y, top = i;
    highest = std::max(highest, y);
  }
  // Rows whose centre line y + 0.5 lies in [lowest, highest).
  const int y_begin = std::max(bounds.y, static_cast<int>(lowest));
  const int y_end = std::min(bounds.y + bounds.h, static_cast<int>(highest));
  const float clip_left = static_cast<float>(bounds.x) - 1.0f;
  const float clip_right = static_cast<float>(bounds.x + bounds.w) + 1.0f;
  // The two chains from the top corner down, one each way round; each holds the edge that spans the row.
  struct Chain {
    std::size_t from, to;
    int step;
  };
  const auto along = [n](std::size_t i, int step) { return step > 0 ? (i + 1) % n : (i + n - 1) % n; };
  Chain chains[2] = {{top, along(top, 1), 1}, {top, along(top, -1), -1}};
  for (int y = y_begin; y < y_end; ++y) {
    const float centre = static_cast<float>(y) + 0.5f;
    float xs[2];
    for (int c = 0; c < 2; ++c) {
      Chain& ch = chains[c];
      for (std::size_t guard = 0; at(ch.to).y <= centre && guard < n; ++guard) {
        ch.from = ch.to;
        ch.to = along(ch.to, ch.step);
      }
      const glm::vec2 a = at(ch.from), b = at(ch.to);
      xs[c] = b.y > a.y ? a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y) : a.x;
    }
    // Columns whose centre x + 0.5 lies in [left, right): a centre on the left edge counts, on the right
    // edge it does not.
    const float left = std::clamp(std::min(xs[0], xs[1]), clip_left, clip_right);
    const float right = std::clamp(std::max(xs[0], xs[1]), clip_left, clip_right);
    const int x0 = std::max(bounds.x, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(right - 0.5f)));
    if (x1 <= x0) continue;
    if (!out.empty()) {
      SDL_Rect& last = out.back();
      if (last.x == x0 && last.w == x1 - x0 && last.y + last.h == y) {
        ++last.h;
        continue;
      }
    }
    out.push_back(SDL_Rect{x0, y, x1 - x0, 1});
  }
}

bool Shapes::upright_rect(std::span<const glm::vec2> corners, const SDL_Rect& bounds,
                          std::vector<SDL_Rect>& out) {
  if (corners.size() != 4) return false;
  const auto side = [&](std::size_t i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
    return a.x == b.x ? 1 : (a.y == b.y ? 2 : 0);
  };
  const int first = side(0);
  if (first == 0 || side(1) != 3 - first || side(2) != first || side(3) != 3 - first) return false;
  // SDL fills two triangles as one rectangle only when the diagonal they share runs from the top-left
  // corner to the bottom-right one; the other diagonal leaves them triangles.
  if ((corners[0].x < corners[2].x) != (corners[0].y < corners[2].y)) return false;
  const glm::vec2 far(kFar);
  const glm::vec2 lo = glm::clamp(glm::min(glm::min(corners[0], corners[1]), corners[2]), -far, far);
  const glm::vec2 hi = glm::clamp(glm::max(glm::max(corners[0], corners[1]), corners[2]), -far, far);
  // As SDL fills an upright rectangle given as two triangles: corner and size each truncated, the size
  // at least one pixel.
  const SDL_Rect rect{static_cast<int>(lo.x), static_cast<int>(lo.y),
                      std::max(1, static_cast<int>(hi.x - lo.x)), std::max(1, static_cast<int>(hi.y - lo.y))};
  SDL_Rect seen;
  if (SDL_IntersectRect(&rect, &bounds, &seen)) out.push_back(seen);
  return true;
}

SDL_Rect Shapes::drawable() const {
  SDL_Rect whole{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &whole.w, &whole.h);
  if (SDL_RenderIsClipEnabled(renderer_) != SDL_TRUE) return whole;
  SDL_Rect clip, out;
  SDL_RenderGetClipRect(renderer_, &clip);
  if (!SDL_IntersectRect(&clip, &whole, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

bool Shapes::hidden(const SDL_Rect& r) const {
  return hidden_.w > 0 && r.x >= hidden_.x && r.y >= hidden_.y && r.x + r.w <= hidden_.x + hidden_.w &&
         r.y + r.h <= hidden_.y + hidden_.h;
}

bool Shapes::hidden(std::span<const glm::vec2> corners) const {
  if (hidden_.w <= 0 || corners.empty()) return false;
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
  // Whole pixels around every pixel the shape could touch.
  const glm::vec2 a = glm::floor(lo), b = glm::ceil(hi);
  if (!(a.x >= -kFar && b.x <= kFar && a.y >= -kFar && b.y <= kFar)) return false;
  return hidden(SDL_Rect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                         static_cast<int>(b.y - a.y)});
}

void Shapes::cut_hidden() const {
  if (hidden_.w <= 0 || hidden_.h <= 0) return;
  kept_.clear();
  for (const SDL_Rect& r : rows_) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&r, &hidden_, &both)) {
      kept_.push_back(r);
      continue;
    }
    // What is left around the hidden part: above, below, then beside it.
    const int bottom = both.y + both.h, right = both.x + both.w;
    if (both.y > r.y) kept_.push_back({r.x, r.y, r.w, both.y - r.y});
    if (bottom < r.y + r.h) kept_.push_back({r.x, bottom, r.w, r.y + r.h - bottom});
    if (both.x > r.x) kept_.push_back({r.x, both.y, both.x - r.x, both.h});
    if (right < r.x + r.w) kept_.push_back({right, both.y, r.x + r.w - right, both.h});
  }
  rows_.swap(kept_);
}

void Shapes::around(std::span<const glm::vec2> corners, const SDL_Rect& hole, std::vector<glm::vec2>& points,
                    std::vector<std::size_t>& ends) {
  const float x0 = static_cast<float>(hole.x), y0 = static_cast<float>(hole.y);
  const float x1 = static_cast<float>(hole.x + hole.w), y1 = static_cast<float>(hole.y + hole.h);
  constexpr float kOpen = 4.0f * kFar;
  // Each band as four edges kept on their inner side: x >= left, x <= right, y >= top, y <= bottom.
  const std::array<std::array<float, 4>, 4> bands = {
      {{-kOpen, kOpen, -kOpen, y0}, {-kOpen, kOpen, y1, kOpen}, {-kOpen, x0, y0, y1}, {x1, kOpen, y0, y1}}};
  thread_local std::vector<glm::vec2> from, to;  // kept, so that a warm frame allocates nothing
  for (const auto& band : bands) {
    from.assign(corners.begin(), corners.end());
    for (int edge = 0; edge < 4 && from.size() >= 3; ++edge) {
      const int axis = edge < 2 ? 0 : 1;
      const bool low = edge % 2 == 0;  // a lower bound on the axis
      const float limit = band[static_cast<std::size_t>(edge)];
      const auto inside = [&](glm::vec2 p) { return low ? p[axis] >= limit : p[axis] <= limit; };
      to.clear();
      for (std::size_t i = 0; i < from.size(); ++i) {
        const glm::vec2 a = from[i], b = from[(i + 1) % from.size()];
        if (inside(a)) to.push_back(a);
        if (inside(a) != inside(b)) {
          const float t = (limit - a[axis]) / (b[axis] - a[axis]);
          glm::vec2 cut = a + (b - a) * t;
          cut[axis] = limit;  // exactly on the band's edge, which no pixel centre lies on
          to.push_back(cut);
        }
      }
      from.swap(to);
    }
    if (from.size() < 3) continue;
    points.insert(points.end(), from.begin(), from.end());
    ends.push_back(points.size());
  }
}

void Shapes::add_fan_around_hidden(std::span<const glm::vec2> corners, SDL_Color color) const {
  pieces_.clear();
  piece_ends_.clear();
  around(corners, hidden_, pieces_, piece_ends_);
  std::size_t begin = 0;
  for (const std::size_t end : piece_ends_) {
    add_fan(std::span(pieces_).subspan(begin, end - begin), color);
    begin = end;
  }
}

void Shapes::add_polygon(std::span<const glm::vec2> corners, const SDL_Rect& bounds, SDL_Color color) const {
  if (in_rows_)
    pixel_rows(corners, bounds, rows_);
  else if (hidden_.w > 0)
    add_fan_around_hidden(corners, color);
  else
    add_fan(corners, color);
}

void Shapes::triangulate(std::size_t corners, std::vector<std::size_t>& triangles) {
  // Every other corner cut off as a triangle, round and round until one is left: a rasteriser shades
  // the pixels along each inner edge once for either triangle, and these edges are short chords, where
  // a fan from one corner sends most of them across the whole shape (a circle's fan has three times
  // the inner edge).
  thread_local std::vector<std::size_t> left, kept;  // kept, so that a warm frame allocates nothing
  left.resize(corners);
  for (std::size_t i = 0; i < corners; ++i) left[i] = i;
  while (left.size() >= 3) {
    kept.clear();
    for (std::size_t i = 0; i + 1 < left.size(); i += 2) {
      triangles.insert(triangles.end(), {left[i], left[i + 1], left[(i + 2) % left.size()]});
      kept.push_back(left[i]);
    }
    if (left.size() % 2 == 1) kept.push_back(left.back());
    if (left.size() == 3) break;
    left.swap(kept);
  }
}

SDL_Color Shapes::darkened(SDL_Color c) const {
  if (dim_ == 0) return c;
  const auto f = [keep = 255u - dim_](Uint8 v) { return static_cast<Uint8>((v * keep + 127u) / 255u); };
  return SDL_Color{f(c.r), f(c.g), f(c.b), c.a};
}

void Shapes::add_fan(std::span<const glm::vec2> corners, SDL_Color color) const {
  color = darkened(color);
  fan_.clear();
  triangulate(corners.size(), fan_);
  for (const std::size_t i : fan_)
    triangles_.push_back(SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, color, SDL_FPoint{0, 0}});
}

void Shapes::finish(SDL_Color color) const {
  if (in_rows_)
    fill_rows(color);
  else
    fill_triangles(color);
}

Shapes::Clip Shapes::clip() const {
  Clip c;
  c.on = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  if (c.on) SDL_RenderGetClipRect(renderer_, &c.rect);
  return c;
}

void Shapes::fill_triangles(SDL_Color color) const {
  if (triangles_.empty()) return;
  // Each draw call costs a device (and a CPU rasteriser most of all) far more than a few more triangles.
  const SDL_BlendMode blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const Clip now = clip();
  if (list_) {
    list_->triangles(triangles_, blend, now.on ? &now.rect : nullptr);
    return;
  }
  if (!batch_.empty() && (blend != batch_blend_ || !(now == batch_clip_))) draw_batch();
  batch_blend_ = blend;
  batch_clip_ = now;
  batch_.insert(batch_.end(), triangles_.begin(), triangles_.end());
}

void Shapes::draw_batch() const {
  if (batch_.empty()) return;
  // The clip may have moved on since these triangles were gathered: they are drawn under their own.
  const Clip now = clip();
  const bool moved = !(now == batch_clip_);
  if (moved) SDL_RenderSetClipRect(renderer_, batch_clip_.on ? &batch_clip_.rect : nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, batch_blend_);
  SDL_RenderGeometry(renderer_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  if (moved) SDL_RenderSetClipRect(renderer_, now.on ? &now.rect : nullptr);
  batch_.clear();
}

bool Shapes::cleared_by(std::span<const glm::vec2> corners, SDL_Color color) const {
  // A clear would also reach into the hidden area, which may already hold what will show there.
  if (color.a != 255 || hidden_.w > 0) return false;
  SDL_Rect whole{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &whole.w, &whole.h);
  std::vector<SDL_Rect>& covered = rows_;
  covered.clear();
  if (!upright_rect(corners, drawable(), covered) || covered.size() != 1) return false;
  const SDL_Rect& r = covered[0];
  if (r.x != 0 || r.y != 0 || r.w != whole.w || r.h != whole.h) return false;
  batch_.clear();  // hidden under it
  clear(darkened(color));
  return true;
}

void Shapes::clear(SDL_Color color) const {
  if (list_) {
    SDL_Rect whole{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &whole.w, &whole.h);
    list_->fill(whole, color, nullptr);
    return;
  }
  draw_batch();
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void Shapes::fill_opaque(const SDL_Rect& area, SDL_Color color) const {
  if (list_) {
    const Clip now = clip();
    list_->fill(area, color, now.on ? &now.rect : nullptr);
    return;
  }
  draw_batch();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &area);
}

void Shapes::fill_rows(SDL_Color color) const {
  cut_hidden();
  if (rows_.empty()) return;
  if (pixels_ && pixels_->format->BytesPerPixel == 4) {
    queue_rows(color);
    return;
  }
  // An opaque colour replaces what is there: no blending needed, and the software renderer's plain fill
  // is much faster than its blend.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRects(renderer_, rows_.data(), static_cast<int>(rows_.size()));
}

Shapes::Command Shapes::command_for(SDL_Color color) const {
  Command c;
  c.inverse = 255u - color.a;
  if (color.a == 255) {
    c.value = SDL_MapRGBA(pixels_->format, color.r, color.g, color.b, color.a);
    return c;
  }
  const unsigned a = color.a;
  const auto premultiplied = [a](Uint8 v) { return static_cast<Uint8>(v * a / 255); };
  c.value = SDL_MapRGBA(pixels_->format, premultiplied(color.r), premultiplied(color.g),
                        premultiplied(color.b), color.a);
  // Without an alpha channel the spare byte means nothing: nothing is added there.
  if (pixels_->format->Amask == 0)
    c.value &= pixels_->format->Rmask | pixels_->format->Gmask | pixels_->format->Bmask;
  return c;
}

void Shapes::queue_rows(SDL_Color color) const {
  const auto command = static_cast<std::uint32_t>(commands_.size());
  commands_.push_back(command_for(color));
  const SDL_Rect whole{0, 0, pixels_->w, pixels_->h};
  bands_.resize(static_cast<std::size_t>((pixels_->h + kBand - 1) / kBand));
  for (const SDL_Rect& r : rows_) {
    SDL_Rect area;
    if (SDL_IntersectRect(&r, &whole, &area)) queue(command, area);
  }
}

void Shapes::queue(std::uint32_t command, const SDL_Rect& area) const {
  for (int band = area.y / kBand; band * kBand < area.y + area.h; ++band) {
    const int top = std::max(area.y, band * kBand);
    const int bottom = std::min(area.y + area.h, (band + 1) * kBand);
    bands_[static_cast<std::size_t>(band)].push_back({command, SDL_Rect{area.x, top, area.w, bottom - top}});
  }
}

bool Shapes::copy(const SDL_Surface* picture, int x, int y) const {
  if (!pixels_ || !picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const Uint32 target = pixels_->format->format;
  if (target != SDL_PIXELFORMAT_ARGB8888 && target != SDL_PIXELFORMAT_RGB888) return false;
  const SDL_Rect placed{x, y, picture->w, picture->h};
  const SDL_Rect bounds = drawable();
  SDL_Rect area;
  if (!SDL_IntersectRect(&placed, &bounds, &area)) return true;
  const auto command = static_cast<std::uint32_t>(commands_.size());
  commands_.push_back({0, 0, picture, x, y});
  bands_.resize(static_cast<std::size_t>((pixels_->h + kBand - 1) / kBand));
  queue(command, area);
  return true;
}

void Shapes::flush() const {
  draw_batch();
  if (commands_.empty()) return;
  SDL_RenderFlush(renderer_);  // what SDL was given before lands first
  const bool lock = SDL_MUSTLOCK(pixels_);
  if (!lock || SDL_LockSurface(pixels_) == 0) {
    // Band by band, each band's shapes in the order they were drawn: a band stays in the cache while
    // every shape over it is written, where whole shapes one after the other would stream the picture
    // through memory once per large shape.
    auto* base = static_cast<std::uint8_t*>(pixels_->pixels);
    for (std::vector<Queued>& band : bands_) {
      for (const Queued& q : band) {
        const Command& c = commands_[q.command];
        for (int y = q.rect.y; y < q.rect.y + q.rect.h; ++y) {
          std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y) * pixels_->pitch +
                              static_cast<std::ptrdiff_t>(q.rect.x) * 4;
          if (c.source)
            copy_pixels(reinterpret_cast<Uint32*>(row), source_row(c, q.rect.x, y), q.rect.w);
          else if (c.inverse == 0)
            paint_pixels(reinterpret_cast<Uint32*>(row), q.rect.w, c.value);
          else
            blend_pixels(reinterpret_cast<Uint32*>(row), q.rect.w, c.value, c.inverse);
        }
      }
      band.clear();
    }
    if (lock) SDL_UnlockSurface(pixels_);
  }
  commands_.clear();
}

void Shapes::fill_convex(std::span<const glm::vec2> corners, SDL_Color color) const {
  if (corners.size() < 3 || color.a == 0) return;
  if (!in_rows_) {
    if (cleared_by(corners, color) || hidden(corners)) return;
    triangles_.clear();
    if (hidden_.w > 0)
      add_fan_around_hidden(corners, color);
    else
      add_fan(corners, color);
    fill_triangles(color);
    return;
  }
  if (hidden(corners)) return;
  rows_.clear();
  const SDL_Rect bounds = drawable();
  if (!upright_rect(corners, bounds, rows_)) pixel_rows(corners, bounds, rows_);
  fill_rows(color);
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
  const SDL_Rect bounds = drawable();
  rows_.clear();
  triangles_.clear();
  for (int i = 0; i < n; ++i) {
    const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(n);
    const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    const glm::vec2 q[4] = {centre + d0 * radius, centre + d1 * radius, centre + d1 * inner,
                            centre + d0 * inner};
    add_polygon(q, bounds, color);
  }
  finish(color);
}

void Shapes::fill_wedge(glm::vec2 centre, float radius, float from, float to, SDL_Color color) const {
  if (radius <= 0.0f || color.a == 0 || to <= from) return;
  const float span = to - from;
  const int n = std::max(2, static_cast<int>(std::ceil(static_cast<float>(segments(radius)) * span /
                                                       (2.0f * std::numbers::pi_v<float>))));
  std::vector<glm::vec2>& rim = points_;
  rim.clear();
  for (int i = 0; i <= n; ++i) {
    const float a = from + span * static_cast<float>(i) / static_cast<float>(n);
    rim.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * radius);
  }
  const SDL_Rect bounds = drawable();
  rows_.clear();
  triangles_.clear();
  if (span >= 2.0f * std::numbers::pi_v<float>) {
    // A whole circle: the polygon of its rim (the last point closes it).
    add_polygon(std::span(rim).first(static_cast<std::size_t>(n)), bounds, color);
    finish(color);
    return;
  }
  // A slice wider than a half turn is not convex: two halves that share the middle spoke.
  const std::size_t half =
      span > std::numbers::pi_v<float> ? static_cast<std::size_t>(n / 2) : static_cast<std::size_t>(n);
  const auto slice = [&](std::size_t first, std::size_t last) {
    slice_.assign(1, centre);
    slice_.insert(slice_.end(), rim.begin() + static_cast<std::ptrdiff_t>(first),
                  rim.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    add_polygon(slice_, bounds, color);
  };
  slice(0, half);
  if (half < static_cast<std::size_t>(n)) slice(half, static_cast<std::size_t>(n));
  finish(color);
}

}  // namespace front
