// The window a player gets without --size: a portrait phone's shape that fits the display.
#include "front/window.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTest, ThePhoneShapedWindowFitsTheDisplayUpToTheLargestPhone) {
  struct Case {
    int usable_height;
    front::WindowSize size;
  };
  for (const Case& c : {Case{1080, {516, 918}}, Case{1400, {669, 1190}}, Case{2400, {1080, 1920}}}) {
    const front::WindowSize s = front::Window::phone_size_for(c.usable_height);
    EXPECT_EQ(s.width, c.size.width) << c.usable_height;
    EXPECT_EQ(s.height, c.size.height) << c.usable_height;
  }
}

}  // namespace
