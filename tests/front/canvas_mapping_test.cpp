#include "front/canvas_mapping.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  glm::vec2 screen, window;
  float scale;
  glm::vec2 origin;  // the canvas's top-left corner in the window
};

TEST(CanvasMappingTest, FitsTheCanvasWhole) {
  const Case cases[] = {
      {"same size", {1280, 720}, {1280, 720}, 1.0f, {0, 0}},
      {"same aspect, smaller", {1920, 1080}, {1280, 720}, 2.0f / 3.0f, {0, 0}},
      {"portrait phone in a landscape window: bars left and right",
       {1080, 1920},
       {1280, 720},
       0.375f,
       {437.5f, 0}},
      {"landscape canvas in a portrait window: bars above and below",
       {1280, 720},
       {720, 1280},
       0.5625f,
       {0, 437.5f}},
  };
  for (const Case& c : cases) {
    const front::CanvasMapping m(c.screen, c.window);
    EXPECT_FLOAT_EQ(m.scale(), c.scale) << c.what;
    EXPECT_FLOAT_EQ(m.canvas_origin().x, c.origin.x) << c.what;
    EXPECT_FLOAT_EQ(m.canvas_origin().y, c.origin.y) << c.what;
  }
}

TEST(CanvasMappingTest, ScreenPointsAreFromTheBottomLeftWindowPixelsFromTheTopLeft) {
  const front::CanvasMapping m({1080, 1920}, {1280, 720});
  // The screen's bottom-left corner is the canvas's lower-left corner in the window.
  EXPECT_EQ(m.to_window({0, 0}), glm::vec2(437.5f, 720.0f));
  EXPECT_EQ(m.to_window({1080, 1920}), glm::vec2(842.5f, 0.0f));
  for (const glm::vec2 p : {glm::vec2(0, 0), glm::vec2(540, 960), glm::vec2(17.5f, 1900)})
    EXPECT_NEAR(glm::distance(m.to_screen(m.to_window(p)), p), 0.0f, 1e-3f);
  // A click on a bar is off the canvas, where nothing can be hit.
  EXPECT_LT(m.to_screen({10, 300}).x, 0.0f);
}

}  // namespace
