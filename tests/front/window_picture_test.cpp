// The game's window on Mesa under Xvfb draws each picture only where it changed and shows only that: the
// turning reward wheel so drawn, picture after picture, is the same picture drawn whole, and the display
// shows it. Run under Xvfb by the ctest case front.window_shows_only_what_changed_under_xvfb, which
// names Xvfb's screen file in RACER_XVFB_SCREEN; skipped elsewhere.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "front/frame_renderer.h"
#include "front/window.h"
#include "support/script_fixture.h"

namespace {

constexpr int kWidth = 360, kHeight = 640;

// The window's corner of Xvfb's screen (written by Xvfb -fbdir as an XWD file: a header of big-endian
// words, a colour map, then rows of 32-bit pixels, blue first), as RGBA.
std::vector<std::uint8_t> shown(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto word = [&d](std::size_t i) {
    return static_cast<std::uint32_t>(d[i * 4]) << 24 | static_cast<std::uint32_t>(d[i * 4 + 1]) << 16 |
           static_cast<std::uint32_t>(d[i * 4 + 2]) << 8 | static_cast<std::uint32_t>(d[i * 4 + 3]);
  };
  if (d.size() < 100 || word(11) != 32 || word(7) != 0) return {};  // 32 bits a pixel, low byte first
  const std::size_t start = word(0) + word(19) * 12, row = word(12);
  if (d.size() < start + row * kHeight) return {};
  std::vector<std::uint8_t> out;
  for (std::size_t y = 0; y < kHeight; ++y)
    for (std::size_t x = 0; x < kWidth; ++x) {
      const unsigned char* p = &d[start + y * row + x * 4];
      out.insert(out.end(), {p[2], p[1], p[0], 255});
    }
  return out;
}

class WindowPictureTest : public test_support::ScriptFixture {};

TEST_F(WindowPictureTest, TheTurningWheelDrawnWhereItChangedIsTheWheelDrawnWholeAndShows) {
  const char* screen = std::getenv("RACER_XVFB_SCREEN");
  if (!screen) GTEST_SKIP() << "needs Xvfb's screen: run by front.window_shows_only_what_changed_under_xvfb";
  session().set_screen(kWidth, kHeight);
  ASSERT_EQ(run("launch Menu\nframes 1\ntap Avatar.ContinueBtn\nframes 1\nset random.next 939\n"
                "tap spintimer.spinButton\nframes 1\n")
                .exit,
            runner::ExitCode::ok);
  front::Window window(kWidth, kHeight, "pocket-racer");
  ASSERT_TRUE(window.keeps_picture()) << "Mesa under Xvfb shows parts of the back buffer";
  front::FrameRenderer renderer(window.renderer(), window.pixels());
  renderer.keep_pictures(true);
  long long least = static_cast<long long>(kWidth) * kHeight;
  for (int frame = 0; frame < 40; ++frame) {
    ASSERT_EQ(run("frames 1\nexpect SpinWheelManager.IsWheelSpinning = true\n").exit, runner::ExitCode::ok);
    SDL_PumpEvents();
    renderer.draw(session().engine());
    window.present(renderer.changed());
    long long drawn = 0;
    for (const SDL_Rect& r : renderer.changed()) drawn += static_cast<long long>(r.w) * r.h;
    if (frame > 0) least = std::min(least, drawn);
  }
  EXPECT_LT(least, kWidth * kHeight * 3 / 4) << "later pictures redraw only around the wheel";
  const front::Picture kept = window.capture();

  // Xvfb takes the picture in its own time.
  std::vector<std::uint8_t> display;
  for (int i = 0; i < 50 && display != kept.rgba; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    display = shown(screen);
  }
  EXPECT_TRUE(display == kept.rgba) << "the display does not show the window's picture";

  renderer.forget_picture();
  renderer.draw(session().engine());
  const front::Picture whole = window.capture();
  long long differing = 0;
  for (std::size_t i = 0; i < whole.rgba.size(); ++i) differing += whole.rgba[i] != kept.rgba[i];
  EXPECT_EQ(differing, 0) << "bytes differ between the wheel drawn where it changed and drawn whole";
}

}  // namespace
