#include "front/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace front {

namespace {

long long area_of(const SDL_Rect& r) {
  return static_cast<long long>(r.w) * r.h;
}

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
  return out;
}

bool empty(const SDL_Rect& r) {
  return r.w <= 0 || r.h <= 0;
}

bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The whole pixels a shape spanning [lo, hi] can touch, a pixel of margin round it for rounding.
SDL_Rect pixels_around(float x0, float y0, float x1, float y1) {
  constexpr float kFar = 1e8f;  // beyond any picture; keeps the casts defined
  x0 = std::clamp(std::floor(x0) - 1.0f, -kFar, kFar), y0 = std::clamp(std::floor(y0) - 1.0f, -kFar, kFar);
  x1 = std::clamp(std::ceil(x1) + 1.0f, -kFar, kFar), y1 = std::clamp(std::ceil(y1) + 1.0f, -kFar, kFar);
  if (!(x1 > x0 && y1 > y0)) return {0, 0, 0, 0};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// Adds `r` to the areas: overlapping areas become one (drawing their union costs little more than both),
// and past kMostAreas the two whose union adds least are joined.
void merge_into(std::vector<SDL_Rect>& areas, SDL_Rect r, std::size_t most) {
  if (empty(r)) return;
  for (std::size_t i = 0; i < areas.size();) {
    if (SDL_HasIntersection(&areas[i], &r)) {
      r = joined(areas[i], r);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  areas.push_back(r);
  if (areas.size() <= most) return;
  std::size_t best_i = 0, best_j = 1;
  long long best = std::numeric_limits<long long>::max();
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      const long long added = area_of(joined(areas[i], areas[j])) - area_of(areas[i]) - area_of(areas[j]);
      if (added < best) best = added, best_i = i, best_j = j;
    }
  const SDL_Rect both = joined(areas[best_i], areas[best_j]);
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best_j));
  areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best_i));
  merge_into(areas, both, most);
}

}  // namespace

void DrawList::begin(int width, int height) {
  std::swap(now_, last_);
  now_.clear();
  last_width_ = width_, last_height_ = height_;
  width_ = width, height_ = height;
}

void DrawList::forget() {
  last_.clear();
  last_width_ = last_height_ = 0;
  width_ = height_ = 0;
}

SDL_Rect DrawList::clip_of(const SDL_Rect* clip) const {
  const SDL_Rect whole{0, 0, width_, height_};
  return clip ? meet(*clip, whole) : whole;
}

void DrawList::add(Command c, SDL_Rect reach) {
  c.reach = meet(reach, c.clip);
  if (empty(c.reach)) return;  // changes nothing on the picture
  now_.commands.push_back(c);
}

void DrawList::triangles(std::span<const SDL_Vertex> vertices, SDL_BlendMode blend, const SDL_Rect* clip) {
  if (vertices.size() < 3) return;
  float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
  for (const SDL_Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  Command c;
  c.kind = Kind::triangles;
  c.blend = blend;
  c.clip = clip_of(clip);
  c.first = static_cast<std::uint32_t>(now_.vertices.size());
  c.count = static_cast<std::uint32_t>(vertices.size());
  const std::size_t before = now_.commands.size();
  add(c, pixels_around(x0, y0, x1, y1));
  if (now_.commands.size() > before)
    now_.vertices.insert(now_.vertices.end(), vertices.begin(), vertices.end());
}

void DrawList::copy(SDL_Texture* texture, const SDL_FRect& to, Uint8 shade, const SDL_Rect* clip) {
  if (!texture) return;
  Command c;
  c.kind = Kind::copy;
  c.blend = SDL_BLENDMODE_BLEND;
  c.shade = shade;
  c.texture = texture;
  c.to = to;
  c.clip = clip_of(clip);
  add(c, pixels_around(to.x, to.y, to.x + to.w, to.y + to.h));
}

void DrawList::fill(const SDL_Rect& area, SDL_Color color, const SDL_Rect* clip) {
  Command c;
  c.kind = Kind::fill;
  c.color = color;
  c.clip = clip_of(clip);
  add(c, area);
}

bool DrawList::same(const Command& a, const Picture& pa, const Command& b, const Picture& pb) {
  if (a.kind != b.kind || a.blend != b.blend || !(a.clip == b.clip) || !(a.reach == b.reach)) return false;
  switch (a.kind) {
    case Kind::triangles:
      // Vertices are built whole (texture coordinates included), so their bytes compare.
      return a.count == b.count &&
             std::memcmp(&pa.vertices[a.first], &pb.vertices[b.first], sizeof(SDL_Vertex) * a.count) == 0;
    case Kind::copy:
      return a.texture == b.texture && a.shade == b.shade && a.to.x == b.to.x && a.to.y == b.to.y &&
             a.to.w == b.to.w && a.to.h == b.to.h;
    case Kind::fill:
      return a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
             a.color.a == b.color.a;
  }
  return false;
}

std::vector<SDL_Rect> DrawList::changed() const {
  std::vector<SDL_Rect> areas;
  const SDL_Rect whole{0, 0, width_, height_};
  if (empty(whole)) return areas;
  if (last_width_ != width_ || last_height_ != height_) {
    areas.push_back(whole);
    return areas;
  }
  // A pixel that no differing command reaches is changed by the same commands in the same order in
  // both pictures: the common start and end, and between them, when both have as many commands, the
  // commands that are the same at the same place.
  const auto& a = now_.commands;
  const auto& b = last_.commands;
  const std::size_t n = a.size(), m = b.size();
  std::size_t start = 0;
  while (start < n && start < m && same(a[start], now_, b[start], last_)) ++start;
  std::size_t end = 0;
  while (end < n - start && end < m - start && same(a[n - 1 - end], now_, b[m - 1 - end], last_)) ++end;
  for (std::size_t i = start; i < n - end; ++i) {
    if (n == m && same(a[i], now_, b[i], last_)) continue;
    merge_into(areas, a[i].reach, kMostAreas);
    if (i < m - end) merge_into(areas, b[i].reach, kMostAreas);
  }
  for (std::size_t i = start + (n - end - start); i < m - end; ++i) merge_into(areas, b[i].reach, kMostAreas);
  return areas;
}

void DrawList::play(SDL_Renderer* renderer, std::span<const SDL_Rect> areas) const {
  const SDL_Rect whole{0, 0, width_, height_};
  for (const SDL_Rect& area : areas) play_area(renderer, meet(area, whole));
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawList::draw_run(SDL_Renderer* renderer, SDL_BlendMode blend, const SDL_Rect& clip) const {
  if (run_.empty()) return;
  SDL_RenderSetClipRect(renderer, &clip);
  SDL_SetRenderDrawBlendMode(renderer, blend);
  SDL_RenderGeometry(renderer, nullptr, run_.data(), static_cast<int>(run_.size()), nullptr, 0);
  run_.clear();
}

void DrawList::play_area(SDL_Renderer* renderer, const SDL_Rect& area) const {
  if (empty(area)) return;
  const SDL_Rect whole{0, 0, width_, height_};
  // Each draw call costs a CPU rasteriser far more than a few more triangles: triangles in a row with
  // the same blending and clip are drawn together.
  SDL_BlendMode run_blend = SDL_BLENDMODE_NONE;
  SDL_Rect run_clip{0, 0, 0, 0};
  run_.clear();
  for (const Command& c : now_.commands) {
    if (!SDL_HasIntersection(&c.reach, &area)) continue;
    const SDL_Rect clip = meet(c.clip, area);
    if (c.kind == Kind::triangles) {
      if (!run_.empty() && (c.blend != run_blend || !(clip == run_clip)))
        draw_run(renderer, run_blend, run_clip);
      run_blend = c.blend, run_clip = clip;
      run_.insert(run_.end(), now_.vertices.begin() + c.first, now_.vertices.begin() + c.first + c.count);
      continue;
    }
    if (c.kind == Kind::fill && !(meet(c.reach, clip) == whole)) {
      // As two triangles: Mesa's CPU rasteriser fills an upright rectangle of two triangles a few times
      // faster than SDL's own filled rectangle.
      const SDL_Rect f = meet(c.reach, clip);
      const float x0 = static_cast<float>(f.x), y0 = static_cast<float>(f.y);
      const float x1 = static_cast<float>(f.x + f.w), y1 = static_cast<float>(f.y + f.h);
      const auto at = [&c](float x, float y) { return SDL_Vertex{{x, y}, c.color, {0.0f, 0.0f}}; };
      const SDL_Vertex quad[6] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y0), at(x1, y1), at(x0, y1)};
      if (!run_.empty() && (run_blend != SDL_BLENDMODE_NONE || !(clip == run_clip)))
        draw_run(renderer, run_blend, run_clip);
      run_blend = SDL_BLENDMODE_NONE, run_clip = clip;
      run_.insert(run_.end(), std::begin(quad), std::end(quad));
      continue;
    }
    draw_run(renderer, run_blend, run_clip);
    if (c.kind == Kind::copy) {
      SDL_RenderSetClipRect(renderer, &clip);
      SDL_SetTextureColorMod(c.texture, c.shade, c.shade, c.shade);
      SDL_RenderCopyF(renderer, c.texture, nullptr, &c.to);
    } else {
      // The whole picture: a device clears at almost no cost.
      SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderClear(renderer);
    }
  }
  draw_run(renderer, run_blend, run_clip);
}

}  // namespace front
