// A picture played only where it differs from the last one, over the last one, is the picture played
// whole: whatever moved, appeared, went, changed its clip or its shade.
#include "front/draw_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;

// Draws with SDL's software renderer into a surface in memory, so that two ways of playing a list
// can be compared byte by byte.
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // A text's picture: straight alpha fading from left to right.
    SDL_Surface* ink = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    // The alpha goes into the top byte and reaches 11 * 21 = 231 in the last column, so it never
    // spills over. The pitch is in bytes and is divided by 4 to step in pixels.
    for (int y = 0; y < ink->h; ++y)
      for (int x = 0; x < ink->w; ++x)
        static_cast<Uint32*>(ink->pixels)[y * ink->pitch / 4 + x] =
            (static_cast<Uint32>(x * 21) << 24) | 0x00F0C040u;
    text_ = SDL_CreateTextureFromSurface(renderer_, ink);
    SDL_SetTextureBlendMode(text_, SDL_BLENDMODE_BLEND);
    // The texture holds its own copy of the pixels, so the surface it came from can go.
    SDL_FreeSurface(ink);
  }
  void TearDown() override {
    // The reverse of the order of creation: destroying a renderer also frees its textures, and the
    // renderer draws into the surface until it is gone.
    SDL_DestroyTexture(text_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  static void square(front::DrawList& list, float x, float y, float side, SDL_Color c,
                     const SDL_Rect* clip = nullptr) {
    const auto v = [c](float px, float py) { return SDL_Vertex{{px, py}, c, {0.0f, 0.0f}}; };
    // Two triangles that share the diagonal from the top left to the bottom right corner.
    const SDL_Vertex tri[6] = {v(x, y), v(x + side, y),        v(x + side, y + side),
                               v(x, y), v(x + side, y + side), v(x, y + side)};
    // Opaque squares overwrite what lies below and translucent ones mix with it, so both ways of
    // drawing get covered by the one helper.
    list.triangles(tri, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, clip);
  }
  // A screen of the usual kinds: a clear, an opaque and a blended shape, a text.
  void backdrop(front::DrawList& list) {
    list.fill({0, 0, kSize, kSize}, {20, 24, 40, 255}, nullptr);
    square(list, 4, 4, 20, {200, 60, 60, 255});
    square(list, 30, 30, 24, {255, 255, 255, 120});
    list.copy(text_, {40.0f, 6.0f, 12.0f, 8.0f}, 255, nullptr);
  }

  // Plays `picture(0)` whole, then `picture(1)` only where it changed; true when that gives the bytes
  // of `picture(1)` played whole. `areas` gets where it changed.
  bool plays_as_whole(const std::function<void(front::DrawList&, int)>& picture,
                      std::vector<SDL_Rect>& areas) {
    front::DrawList list;
    const SDL_Rect whole{0, 0, kSize, kSize};
    list.begin(kSize, kSize);
    picture(list, 0);
    list.play(renderer_, {&whole, 1});
    // Beginning again on the same list is what gives changed() a previous picture to compare with;
    // a new list would report everything.
    list.begin(kSize, kSize);
    picture(list, 1);
    areas = list.changed();
    list.play(renderer_, areas);
    // Taken before the clear below, which overwrites the same surface.
    const std::vector<std::uint8_t> kept = bytes();
    // Wipes the surface with a colour the pictures do not use, so that the full play cannot lean
    // on pixels left over from the partial one.
    SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
    SDL_RenderClear(renderer_);
    list.play(renderer_, {&whole, 1});
    return kept == bytes();
  }

  std::vector<std::uint8_t> bytes() {
    // SDL may hold drawing commands back in a batch; without the flush the surface could still
    // lack the latest ones.
    SDL_RenderFlush(renderer_);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kSize) * kSize * 4);
    // Row by row, because a surface's pitch may be larger than the 256 bytes of a row's pixels.
    for (int y = 0; y < kSize; ++y)
      std::memcpy(out.data() + static_cast<std::size_t>(y) * kSize * 4,
                  static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch, kSize * 4);
    return out;
  }

  static long long covered(const std::vector<SDL_Rect>& areas) {
    long long n = 0;
    // Adds up the areas one by one, so a pixel lying in two of them counts twice.
    for (const SDL_Rect& a : areas) n += static_cast<long long>(a.w) * a.h;
    return n;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* text_ = nullptr;
};

TEST_F(DrawListTest, APicturePlayedWhereItChangedIsThePicturePlayedWhole) {
  struct Case {
    std::string what;
    std::function<void(front::DrawList&, int)> picture;
  };
  // The clips meet at x = 30, so the square from 10 to 54 shows only its part left of that line
  // first and only its part right of it afterwards; both parts have to be redrawn.
  const SDL_Rect left{0, 0, 30, kSize}, right{30, 0, 34, kSize};
  const std::vector<Case> cases = {
      {"a shape moves under a blended one",
       [&](front::DrawList& l, int f) {
         backdrop(l);
         // Moves from x = 26 to 35.5, so the second position falls between pixels and the areas
         // have to take in partly covered edges.
         square(l, 26.0f + static_cast<float>(f) * 9.5f, 34, 10, {60, 200, 90, 255});
         square(l, 28, 36, 30, {0, 0, 0, 90});
       }},
      {"a text darkens",
       [&](front::DrawList& l, int f) {
         backdrop(l);
         l.copy(text_, {10.0f, 40.0f, 12.0f, 8.0f}, f == 0 ? 255 : 140, nullptr);
       }},
      {"a shape appears between others",
       [&](front::DrawList& l, int f) {
         backdrop(l);
         // Inserted before the last square, which thus moves one place down the list without
         // changing itself.
         if (f == 1) square(l, 8, 40, 12, {90, 90, 250, 255});
         square(l, 12, 44, 12, {250, 250, 0, 160});
       }},
      {"a shape and a text go",
       [&](front::DrawList& l, int f) {
         backdrop(l);
         if (f == 0) square(l, 8, 40, 12, {90, 90, 250, 255});
         if (f == 0) l.copy(text_, {20.0f, 50.0f, 12.0f, 8.0f}, 255, nullptr);
         square(l, 44, 48, 12, {250, 250, 0, 255});
       }},
      {"a shape's clip moves",
       [&](front::DrawList& l, int f) {
         backdrop(l);
         square(l, 10, 10, 44, {40, 160, 220, 200}, f == 0 ? &left : &right);
       }},
      {"a cleared part of the picture changes colour",
       [&](front::DrawList& l, int f) {
         backdrop(l);
         l.fill({0, 50, kSize, 14}, f == 0 ? SDL_Color{10, 10, 10, 255} : SDL_Color{10, 90, 10, 255},
                nullptr);
       }},
  };
  for (const Case& c : cases) {
    std::vector<SDL_Rect> areas;
    EXPECT_TRUE(plays_as_whole(c.picture, areas)) << c.what;
    EXPECT_FALSE(areas.empty()) << c.what;
    // Without this check, a list that reported the whole picture each time would pass the
    // comparison above.
    EXPECT_LT(covered(areas), kSize * kSize) << c.what << ": redrawn everywhere";
  }
}

TEST_F(DrawListTest, ThePicturesFirstDrawAndAnUnchangedOneAreAllAndNothing) {
  front::DrawList list;
  list.begin(kSize, kSize);
  backdrop(list);
  const std::vector<SDL_Rect> first = list.changed();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].w * first[0].h, kSize * kSize);
  list.begin(kSize, kSize);
  backdrop(list);
  EXPECT_TRUE(list.changed().empty());
  // A new size, or a target that lost its picture, is drawn whole again.
  list.begin(kSize / 2, kSize);
  backdrop(list);
  EXPECT_EQ(covered(list.changed()), kSize / 2 * kSize);
  // The size and the content are the same as just before, so only the forgotten picture can make
  // everything count as changed: 32 * 64 = 2048 pixels.
  list.forget();
  list.begin(kSize / 2, kSize);
  backdrop(list);
  EXPECT_EQ(covered(list.changed()), kSize / 2 * kSize);
}

TEST_F(DrawListTest, ManyScatteredChangesAreMergedIntoAFewAreasThatStillHoldThem) {
  // Ten small shapes that each move a pixel, over the whole picture.
  const auto picture = [&](front::DrawList& l, int f) {
    backdrop(l);
    // The multiplications spread the shapes out, and the remainder by 56 keeps each one, 5 wide
    // and moved by at most 1, inside the 64 pixels.
    for (int i = 0; i < 10; ++i)
      square(l, static_cast<float>((i * 23) % 56 + f), static_cast<float>((i * 37) % 56), 5,
             {static_cast<Uint8>(i * 25), 120, 200, 255});
  };
  std::vector<SDL_Rect> areas;
  EXPECT_TRUE(plays_as_whole(picture, areas));
  EXPECT_LE(areas.size(), front::DrawList::kMostAreas);
  // Starting j after i checks each pair once and never an area against itself.
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (std::size_t j = i + 1; j < areas.size(); ++j)
      EXPECT_FALSE(SDL_HasIntersection(&areas[i], &areas[j])) << "areas " << i << " and " << j << " overlap";
}

}  // namespace
