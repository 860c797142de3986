// Shapes cover exactly the pixels that SDL's own triangles would, and writing them straight into a
// software renderer's surface gives the bytes SDL's fill and blend would.
#include "front/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kSize = 64;

struct Canvas {
  explicit Canvas(Uint32 format = SDL_PIXELFORMAT_RGBA32) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, format);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderClear(renderer);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<std::uint8_t> bytes() {
    SDL_RenderPresent(renderer);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
      std::memcpy(out.data() + static_cast<std::size_t>(y) * kSize * 4,
                  static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, kSize * 4);
    return out;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// Shapes that catch each rule: slanted edges through pixel centres, fractional and negative corners,
// upright rectangles split along either diagonal (SDL fills one kind as a rectangle), slivers under a
// pixel wide, and shapes reaching far past the picture.
const std::vector<std::vector<glm::vec2>> kShapes = {
    {{3.0f, 2.0f}, {40.0f, 9.5f}, {12.25f, 50.75f}},
    {{-7.5f, 20.0f}, {30.0f, -4.0f}, {70.0f, 33.3f}, {25.0f, 80.0f}},
    {{10.7f, 2.0f}, {13.2f, 2.0f}, {13.2f, 9.0f}, {10.7f, 9.0f}},
    {{10.7f, 9.0f}, {10.7f, 2.0f}, {13.2f, 2.0f}, {13.2f, 9.0f}},
    {{20.2f, 30.4f}, {20.2f, 31.2f}, {50.9f, 31.2f}, {50.9f, 30.4f}},
    {{31.6f, 5.0f}, {32.4f, 5.0f}, {32.4f, 60.0f}, {31.6f, 60.0f}},
    {{-1.0e6f, 10.0f}, {1.0e6f, 12.0f}, {1.0e6f, 22.0f}, {-1.0e6f, 20.0f}},
    {{32.0f, 1.0f},
     {52.0f, 12.0f},
     {60.0f, 33.0f},
     {50.0f, 55.0f},
     {30.0f, 62.0f},
     {9.0f, 50.0f},
     {4.0f, 30.0f}},
};

void sdl_fan(SDL_Renderer* r, const std::vector<glm::vec2>& corners, SDL_Color c) {
  std::vector<SDL_Vertex> v;
  for (std::size_t i = 1; i + 1 < corners.size(); ++i)
    for (std::size_t k : {std::size_t{0}, i, i + 1})
      v.push_back(SDL_Vertex{SDL_FPoint{corners[k].x, corners[k].y}, c, SDL_FPoint{0, 0}});
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

TEST(ShapesTest, AConvexShapeCoversThePixelsOfSdlsTriangles) {
  for (std::size_t i = 0; i < kShapes.size(); ++i) {
    SCOPED_TRACE("shape " + std::to_string(i));
    Canvas sdl, ours;
    sdl_fan(sdl.renderer, kShapes[i], SDL_Color{250, 200, 10, 255});
    front::Shapes(ours.renderer).fill_convex(kShapes[i], SDL_Color{250, 200, 10, 255});
    EXPECT_EQ(sdl.bytes(), ours.bytes());
  }
}

TEST(ShapesTest, WritingStraightIntoTheSurfaceGivesSdlsBytes) {
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "clipped" : "whole picture");
    Canvas sdl, direct;
    const front::Shapes through_sdl(sdl.renderer), straight(direct.renderer, direct.surface);
    const SDL_Rect clip{5, 7, 41, 33};
    for (Canvas* c : {&sdl, &direct})
      if (clipped) SDL_RenderSetClipRect(c->renderer, &clip);
    for (std::size_t i = 0; i < kShapes.size(); ++i) {
      const SDL_Color colour{static_cast<Uint8>(40 * i), 180, static_cast<Uint8>(255 - 30 * i),
                             static_cast<Uint8>(i % 2 ? 255 : 60 + 20 * i)};
      through_sdl.fill_convex(kShapes[i], colour);
      straight.fill_convex(kShapes[i], colour);
    }
    through_sdl.ring({30.0f, 30.0f}, 20.0f, 4.0f, SDL_Color{255, 255, 255, 140});
    straight.ring({30.0f, 30.0f}, 20.0f, 4.0f, SDL_Color{255, 255, 255, 140});
    through_sdl.fill_wedge({30.0f, 30.0f}, 25.0f, 0.3f, 4.5f, SDL_Color{0, 0, 0, 200});
    straight.fill_wedge({30.0f, 30.0f}, 25.0f, 0.3f, 4.5f, SDL_Color{0, 0, 0, 200});
    straight.flush();
    EXPECT_EQ(sdl.bytes(), direct.bytes());
  }
}

// Skipping what a later opaque shape covers changes no byte of the picture, whichever way the shapes are
// written; a shape that only partly reaches under the hidden area keeps the rest of its pixels.
TEST(ShapesTest, AHiddenAreaLeavesThePictureAsItWasOnceCovered) {
  const SDL_Rect under{14, 12, 30, 37};
  const SDL_Color card{22, 30, 54, 255};
  for (const bool straight : {false, true}) {
    SCOPED_TRACE(straight ? "straight into the surface" : "through SDL");
    Canvas plain, skipping;
    const front::Shapes all(plain.renderer, straight ? plain.surface : nullptr);
    const front::Shapes some(skipping.renderer, straight ? skipping.surface : nullptr);
    some.set_hidden(&under);
    for (std::size_t i = 0; i < kShapes.size(); ++i) {
      const SDL_Color colour{static_cast<Uint8>(40 * i), 180, 90, static_cast<Uint8>(i % 2 ? 255 : 90)};
      all.fill_convex(kShapes[i], colour);
      some.fill_convex(kShapes[i], colour);
    }
    all.fill_rect({0.0f, 0.0f}, {kSize, kSize}, SDL_Color{0, 0, 0, 110});
    some.fill_rect({0.0f, 0.0f}, {kSize, kSize}, SDL_Color{0, 0, 0, 110});
    some.set_hidden(nullptr);
    for (const front::Shapes* s : {&all, &some}) {
      s->fill_rect({static_cast<float>(under.x), static_cast<float>(under.y)},
                   {static_cast<float>(under.w), static_cast<float>(under.h)}, card);
      s->flush();
    }
    EXPECT_EQ(plain.bytes(), skipping.bytes());
  }
}

// Whether p lies inside the convex polygon (either winding), and how near it is to an edge.
bool inside(const std::vector<glm::vec2>& poly, glm::vec2 p, float& nearest) {
  int sign = 0;
  bool in = true;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const glm::vec2 d = b - a;
    if (glm::length(d) == 0.0f) continue;
    const float side = (d.x * (p.y - a.y) - d.y * (p.x - a.x)) / glm::length(d);
    nearest = std::min(nearest, std::abs(side));
    const int s = side > 0.0f ? 1 : -1;
    if (sign == 0) sign = s;
    if (s != sign) in = false;
  }
  return in;
}

// On a graphics device the hidden area is cut out of the polygons themselves: every pixel centre the
// polygon holds outside the hole lies in exactly one piece, and none inside the hole or outside the
// polygon does (centres on an edge itself are a rasteriser's to settle).
TEST(ShapesTest, ThePiecesAroundAHoleHoldWhatThePolygonHoldsOutsideIt) {
  const std::vector<SDL_Rect> holes = {{14, 12, 30, 37}, {0, 0, kSize, 20}, {50, 50, 40, 40}, {20, 20, 1, 1}};
  for (const SDL_Rect& hole : holes)
    for (std::size_t i = 0; i < kShapes.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "shape " << i << ", hole at " << hole.x << "," << hole.y);
      std::vector<glm::vec2> points;
      std::vector<std::size_t> ends;
      front::Shapes::around(kShapes[i], hole, points, ends);
      EXPECT_LE(ends.size(), 4u);
      std::vector<std::vector<glm::vec2>> pieces;
      std::size_t begin = 0;
      for (const std::size_t end : ends) {
        pieces.emplace_back(points.begin() + static_cast<std::ptrdiff_t>(begin),
                            points.begin() + static_cast<std::ptrdiff_t>(end));
        begin = end;
      }
      int wrong = 0;
      for (int y = -8; y < kSize + 8; ++y)
        for (int x = -8; x < kSize + 8; ++x) {
          const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          float nearest = 1e9f;
          const bool in_hole = x >= hole.x && x < hole.x + hole.w && y >= hole.y && y < hole.y + hole.h;
          const bool wanted = inside(kShapes[i], c, nearest) && !in_hole;
          int holders = 0;
          for (const auto& piece : pieces) holders += inside(piece, c, nearest) ? 1 : 0;
          if (nearest > 1e-3f && holders != (wanted ? 1 : 0)) ++wrong;
        }
      EXPECT_EQ(wrong, 0);
    }
}

// The triangles a device is given cover a convex polygon once: n - 2 of them, all turning as the polygon
// turns, their areas adding up to its area, for every number of corners a shape here has.
TEST(ShapesTest, TheTrianglesOfAConvexPolygonCoverItOnce) {
  const auto signed_area = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  };
  for (std::size_t n = 3; n <= 130; ++n) {
    SCOPED_TRACE(n);
    std::vector<glm::vec2> rim;
    for (std::size_t i = 0; i < n; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      rim.emplace_back(100.0f * std::cos(a), 60.0f * std::sin(a));
    }
    float whole = 0.0f;
    for (std::size_t i = 1; i + 1 < n; ++i) whole += signed_area(rim[0], rim[i], rim[i + 1]);
    std::vector<std::size_t> triangles;
    front::Shapes::triangulate(n, triangles);
    ASSERT_EQ(triangles.size(), 3 * (n - 2));
    float sum = 0.0f;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
      const float area = signed_area(rim[triangles[t]], rim[triangles[t + 1]], rim[triangles[t + 2]]);
      EXPECT_GT(area * whole, 0.0f) << "triangle " << t / 3 << " is folded or flat";
      sum += area;
    }
    EXPECT_NEAR(sum, whole, std::abs(whole) * 1e-4f);
  }
}

// A picture with its own alpha (as text is rendered) copied straight into the surface gives the bytes of
// SDL's blended copy: every alpha over every background, and only what the clip lets through.
TEST(ShapesTest, CopyingAPictureStraightIntoTheSurfaceGivesSdlsBytes) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < picture->h; ++y)
    for (int x = 0; x < picture->w; ++x)
      static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
          (Uint32(x) << 24) | (Uint32(y * 5) << 16) | (Uint32(255 - y * 3) << 8) | Uint32((x * 7) & 255);
  for (const bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "clipped" : "whole picture");
    Canvas sdl(SDL_PIXELFORMAT_ARGB8888), direct(SDL_PIXELFORMAT_ARGB8888);
    // A background of every byte value, so that each alpha meets many.
    for (Canvas* c : {&sdl, &direct})
      for (int i = 0; i < kSize * kSize; ++i)
        static_cast<Uint32*>(c->surface->pixels)[i] = Uint32(i) * 2654435761u;
    const SDL_Rect clip{5, 7, 41, 33};
    for (Canvas* c : {&sdl, &direct})
      if (clipped) SDL_RenderSetClipRect(c->renderer, &clip);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl.renderer, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const front::Shapes straight(direct.renderer, direct.surface);
    for (const int x : {-200, -131, -64, 3}) {
      const SDL_Rect at{x, x / 8 + 9, picture->w, picture->h};
      SDL_RenderCopy(sdl.renderer, texture, nullptr, &at);
      ASSERT_TRUE(straight.copy(picture, at.x, at.y));
    }
    straight.flush();
    SDL_DestroyTexture(texture);
    EXPECT_EQ(sdl.bytes(), direct.bytes());
  }
  SDL_FreeSurface(picture);
}

}  // namespace
