#include "front/text_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// A pixel blended onto an opaque background as SDL blends a straight-alpha copy, in floating point.
struct Rgb {
  double c[3];
};
Rgb blend(Rgb dst, Uint32 src) {
  const double a = static_cast<double>(src >> 24) / 255.0;
  for (int i = 0; i < 3; ++i)
    dst.c[i] = static_cast<double>((src >> (8 * i)) & 0xFF) * a + dst.c[i] * (1.0 - a);
  return dst;
}

TEST(TextPainterTest, ATextOverItsShadowCopiedOnceChangesThePictureAsTheTwoCopies) {
  struct Case {
    Uint32 text, shadow;
  };
  const Case cases[] = {
      {0xFFFFFFFFu, 0xAA000000u},  // the letter's middle hides its shadow
      {0x00FFFFFFu, 0xAA000000u},  // beside the letter, only the shadow
      {0x80FFFFFFu, 0xAA000000u},  // a letter's soft edge over the shadow
      {0x40FF8020u, 0x30102030u},  // two soft edges
      {0x80FFFFFFu, 0x00000000u},  // a soft edge beside the shadow
      {0x00FFFFFFu, 0x00000000u},  // nothing at all
      {0xC0204080u, 0xFF000000u},  // over a shadow of full strength
  };
  const Rgb backgrounds[] = {{{0, 0, 0}}, {{255, 255, 255}}, {{54, 30, 22}}};
  for (const Case& c : cases) {
    for (const Rgb& bg : backgrounds) {
      SCOPED_TRACE(::testing::Message()
                   << std::hex << c.text << " over " << c.shadow << std::dec << " on " << bg.c[0]);
      const Rgb twice = blend(blend(bg, c.shadow), c.text);
      const Rgb once = blend(bg, front::TextPainter::over(c.text, c.shadow));
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(once.c[i], twice.c[i], 1.0) << "channel " << i;
    }
  }
  EXPECT_EQ(front::TextPainter::over(0x00FFFFFFu, 0x00000000u) >> 24, 0u) << "clear stays clear";
}

// Every shadowed text renders two strings; with the cache one short of full between them, starting it
// over must not destroy the first before it is copied.
TEST(TextPainterTest, EveryShadowedTextShowsWhileTheCacheFillsAndStartsOver) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 40, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    front::TextPainter text(renderer, front::default_font_path());
    const front::TextStyle plain{.size = 20.0f, .color = {255, 255, 255, 255}, .wrap = false};
    front::TextStyle shadowed = plain;
    shadowed.shadow = {0, 0, 0, 200};
    text.draw("odd one out", {0.0f, 0.0f}, {160.0f, 40.0f}, plain);
    for (int i = 0; i < 600; ++i) {
      SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
      text.draw("n" + std::to_string(i), {0.0f, 0.0f}, {160.0f, 40.0f}, shadowed);
      SDL_RenderFlush(renderer);
      int white = 0;
      for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
          white += reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                   y * surface->pitch)[x] == 0xFFFFFFFFu;
      ASSERT_GT(white, 0) << "text " << i << " did not show";
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
