/*
 * Draws a small canvas with one button offscreen and compares the resulting pictures, to show that
 * rendering is repeatable, leaves the engine as it was and makes a button's state visible. Tests
 * first build the scene with button_on_canvas, then change the mouse or the button between renders
 * and count the pixels that differ. The picture size passed to the renderer matches the screen
 * size set there, so screen points and pixels are at the same scale.
 */
#include "front/frame_renderer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "front/screenshot.h"
#include "support/run_fixture.h"

namespace {

class FrameRendererTest : public test_support::RunFixture {
 protected:
  // A screen-sized canvas with one button in its middle, 200 x 100 screen pixels.
  engine::Button& button_on_canvas() {
    // With anchors from 0 to 1 and no extra size, the canvas takes its size from the screen. The
    // button's 200 x 100 then lie around the centre (200, 150), from x 100 to 300 and y 100 to
    // 200.
    engine().screen().set_size(400, 300);
    engine::SceneObject& canvas = engine().create_object("Canvas");
    auto& c = canvas.add_component<engine::RectTransform>();
    c.anchor_min = glm::vec2(0.0f);
    c.anchor_max = glm::vec2(1.0f);
    c.size_delta = glm::vec2(0.0f);
    engine::SceneObject& o = engine().create_object("Play", &canvas);
    o.add_component<engine::RectTransform>().size_delta = {200.0f, 100.0f};
    o.add_component<engine::Image>();
    auto& b = o.add_component<engine::Button>();
    engine::SceneObject& label = engine().create_object("Label", &o);
    auto& lr = label.add_component<engine::RectTransform>();
    lr.size_delta = {200.0f, 100.0f};
    label.add_component<engine::Text>("Play");
    return b;
  }

  // Pixels that differ between two pictures of the same size.
  static long differing(const front::Picture& a, const front::Picture& b) {
    long n = 0;
    // Steps over four bytes per pixel and compares the first three, leaving alpha out. The loop
    // runs to the end of a, so b must be at least as large.
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
      if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
    return n;
  }
};

TEST_F(FrameRendererTest, AMissingFontIsAnErrorNamingItsPath) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  try {
    front::FrameRenderer frame(renderer, "/nowhere/NoSuchFont.ttf");
    ADD_FAILURE() << "a missing font was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nowhere/NoSuchFont.ttf"), std::string::npos) << e.what();
  }
  // Reached whether or not the constructor threw, since the catch above lets the test go on.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST_F(FrameRendererTest, TheSameFrameGivesTheSamePictureAndDrawingChangesNothing) {
  button_on_canvas();
  const glm::vec3 before = engine().find("Canvas/Play")->transform().position();
  const front::Picture first = front::render_offscreen(engine(), 400, 300);
  const front::Picture second = front::render_offscreen(engine(), 400, 300);
  EXPECT_EQ(first.rgba, second.rgba);
  EXPECT_EQ(engine().find("Canvas/Play")->transform().position(), before);
  // The count is still zero after two renders, so drawing does not run a frame.
  EXPECT_EQ(engine().time().frame_count(), 0u);
}

TEST_F(FrameRendererTest, AButtonLooksDifferentPressedAndDisabled) {
  engine::Button& b = button_on_canvas();
  const front::Picture normal = front::render_offscreen(engine(), 400, 300);
  // The mouse held over the button's centre (screen point, bottom-left origin) presses it.
  engine().input().set_mouse_position({200.0f, 150.0f});
  engine().input().set_mouse_button(0, true);
  const front::Picture pressed = front::render_offscreen(engine(), 400, 300);
  // Released before the button is disabled, so that this picture differs from the normal one only
  // through interactable.
  engine().input().set_mouse_button(0, false);
  b.interactable = false;
  const front::Picture disabled = front::render_offscreen(engine(), 400, 300);
  // The button covers 20000 pixels; the thresholds ask for a fortieth and a quarter of that, so a
  // few stray pixels are not enough.
  EXPECT_GT(differing(normal, pressed), 500);
  EXPECT_GT(differing(normal, disabled), 5000);
  // Held elsewhere, the mouse presses nothing.
  b.interactable = true;
  engine().input().set_mouse_position({10.0f, 10.0f});
  engine().input().set_mouse_button(0, true);
  // No differing pixel also means that the button, interactable again, has kept nothing of its
  // disabled look.
  EXPECT_EQ(differing(normal, front::render_offscreen(engine(), 400, 300)), 0);
}

}  // namespace
