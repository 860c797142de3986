/*
 * Checks which UI object a point on the screen hits, and where a rect's centre lands in screen
 * pixels. Each test grows a small hierarchy with canvas(), box() and button(), then asks a fresh
 * raycaster about a point given as an offset from the screen's middle. Hits are compared as
 * hierarchy paths, so object names and parents are part of what is expected. Creation order
 * matters as well, since siblings made later lie in front.
 */
#include "engine/ui_raycaster.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/mask.h"
#include "engine/rect_transform.h"
#include "engine/screen_blocker.h"
#include "engine/text.h"
#include "support/engine_fixture.h"

using engine::SceneObject;
using engine::UiRaycaster;

namespace {

// A 1080x1920 screen with one stretched canvas, as the scenes build it.
class UiRaycasterTest : public test_support::EngineFixture {
 protected:
  // Made on first use and then shared through canvas_. Setting canvas_ to null makes the next call
  // build a second root canvas while the first stays in the engine. It gets no Image, so it is not
  // a target itself.
  SceneObject& canvas() {
    if (!canvas_) {
      canvas_ = &engine().create_object("Canvas");
      auto& rect = canvas_->add_component<engine::RectTransform>();
      rect.anchor_min = glm::vec2(0.0f);
      rect.anchor_max = glm::vec2(1.0f);
      rect.size_delta = glm::vec2(0.0f);
    }
    return *canvas_;
  }

  // A box of `size` whose centre sits at `at`, measured from its parent's centre.
  SceneObject& box(const std::string& name, SceneObject& parent, glm::vec2 at, glm::vec2 size) {
    SceneObject& o = engine().create_object(name, &parent);
    auto& rect = o.add_component<engine::RectTransform>();
    rect.size_delta = size;
    rect.set_anchored_position(at);
    // The Image is what makes the box a target; a rect alone takes no hits.
    o.add_component<engine::Image>();
    return o;
  }

  // The label covers 75 to each side of the centre and the button 100, so a point 90 to the side
  // hits the button's own image and not its label.
  SceneObject& button(const std::string& name, SceneObject& parent, glm::vec2 at) {
    SceneObject& o = box(name, parent, at, {200.0f, 100.0f});
    o.add_component<engine::Button>();
    SceneObject& label = engine().create_object("Label", &o);
    label.add_component<engine::RectTransform>().size_delta = {150.0f, 50.0f};
    label.add_component<engine::Text>("caption");
    return o;
  }

  std::string top_at(glm::vec2 p) {
    SceneObject* o = UiRaycaster(engine()).target_at(p);
    return o ? o->path() : "nothing";
  }

  SceneObject* canvas_ = nullptr;
  // Half of 1080x1920. It does not follow set_size(), so it is the middle only while the screen
  // keeps that size.
  const glm::vec2 centre{540.0f, 960.0f};
};

TEST_F(UiRaycasterTest, ScreenCentreMapsTheCanvasOntoTheScreenFromTheBottomLeft) {
  SceneObject& play = button("Play", canvas(), {100.0f, -300.0f});
  EXPECT_EQ(UiRaycaster::screen_centre(canvas()), centre);
  // y grows upwards, so -300 lies below the middle: (640, 660).
  EXPECT_EQ(UiRaycaster::screen_centre(play), centre + glm::vec2(100.0f, -300.0f));
  // A rotated screen moves everything anchored to the canvas's corners with it.
  engine().screen().set_size(1920, 1080);
  EXPECT_EQ(UiRaycaster::screen_centre(play), glm::vec2(960.0f + 100.0f, 540.0f - 300.0f));
  EXPECT_EQ(UiRaycaster::screen_centre(engine().create_object("NoRect")), std::nullopt);
}

TEST_F(UiRaycasterTest, LaterInHierarchyCoversEarlierAndAPressReachesTheLabelsButton) {
  SceneObject& play = button("Play", canvas(), {0.0f, 0.0f});
  EXPECT_EQ(top_at(centre), "Canvas/Play/Label");
  // The hit is the label, which has no Button of its own; the one found is on its parent.
  EXPECT_EQ(UiRaycaster(engine()).button_at(centre), play.get_component<engine::Button>());
  EXPECT_EQ(top_at(centre + glm::vec2(90.0f, 0.0f)), "Canvas/Play");  // beside the label
  EXPECT_EQ(top_at(centre + glm::vec2(0.0f, 300.0f)), "nothing");     // a bare canvas is no target

  SceneObject& panel = box("Profile", canvas(), {0.0f, 0.0f}, {600.0f, 600.0f});
  EXPECT_EQ(top_at(centre), "Canvas/Profile");
  // The frontmost target decides: the panel has no Button, and Play beneath it is not considered.
  EXPECT_EQ(UiRaycaster(engine()).button_at(centre), nullptr);
  const auto all = UiRaycaster(engine()).targets_at(centre);
  // Front to back: the panel, Play's label, Play.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all.front(), &panel);
  EXPECT_EQ(all.back(), &play);

  // A canvas built later covers an earlier one wholesale.
  canvas_ = nullptr;
  SceneObject& overlay = canvas();
  overlay.set_name("Overlay");
  overlay.add_component<engine::Image>();
  EXPECT_EQ(top_at(centre), "Overlay");
}

TEST_F(UiRaycasterTest, HiddenDisabledAndNonTargetGraphicsLetTapsThrough) {
  button("Play", canvas(), {0.0f, 0.0f});
  struct Case {
    const char* what;
    void (*cover)(SceneObject&);
  };
  const Case cases[] = {
      {"inactive object", [](SceneObject& o) { o.set_active(false); }},
      {"inactive parent", [](SceneObject& o) { o.parent()->set_active(false); }},
      {"disabled image", [](SceneObject& o) { o.get_component<engine::Image>()->set_enabled(false); }},
      {"image not a target",
       [](SceneObject& o) { o.get_component<engine::Image>()->raycast_target = false; }},
  };
  for (const Case& c : cases) {
    // A holder for each case lets "inactive parent" switch off the cover's parent without hiding
    // the canvas, and Play with it.
    SceneObject& holder = engine().create_object(std::string("Holder ") + c.what, &canvas());
    holder.add_component<engine::RectTransform>();
    SceneObject& cover = box("Cover", holder, {0.0f, 0.0f}, {600.0f, 600.0f});
    c.cover(cover);
    EXPECT_EQ(top_at(centre), "Canvas/Play/Label") << c.what;
    engine().destroy(holder);
  }
  // A label that is not a target leaves the button itself as the one hit.
  engine().find("Canvas/Play/Label")->get_component<engine::Text>()->raycast_target = false;
  EXPECT_EQ(top_at(centre), "Canvas/Play");
}

TEST_F(UiRaycasterTest, AModalPanelTakesEveryTapItsOwnTargetsLeave) {
  button("Play", canvas(), {0.0f, -500.0f});
  SceneObject& dialog = engine().create_object("Dialog", &canvas());
  dialog.add_component<engine::RectTransform>().size_delta = {400.0f, 400.0f};
  auto& blocker = dialog.add_component<engine::ScreenBlocker>();
  button("Close", dialog, {0.0f, 0.0f});
  // The dialog reaches only 200 below the centre and has no graphic, so this hit comes from the
  // blocker alone.
  EXPECT_EQ(top_at(centre + glm::vec2(0.0f, -500.0f)), "Canvas/Dialog");  // far outside the dialog
  EXPECT_EQ(top_at(centre), "Canvas/Dialog/Close/Label");
  blocker.set_enabled(false);
  EXPECT_EQ(top_at(centre + glm::vec2(0.0f, -500.0f)), "Canvas/Play/Label");
  blocker.set_enabled(true);
  dialog.set_active(false);
  EXPECT_EQ(top_at(centre + glm::vec2(0.0f, -500.0f)), "Canvas/Play/Label");
}

TEST_F(UiRaycasterTest, AMaskClipsItsDescendants) {
  SceneObject& window = box("Window", canvas(), {0.0f, 0.0f}, {200.0f, 200.0f});
  window.add_component<engine::Mask>();
  box("Content", window, {0.0f, 150.0f}, {200.0f, 200.0f});  // half of it hangs out above the mask
  // The mask spans -100 to 100 vertically and the content 50 to 250. At 90 both contain the point
  // and the child wins; at 150 the content is clipped and the window does not reach.
  EXPECT_EQ(top_at(centre + glm::vec2(0.0f, 90.0f)), "Canvas/Window/Content");
  EXPECT_EQ(top_at(centre + glm::vec2(0.0f, 150.0f)), "nothing");
}

}  // namespace
