#include "game/scenes/screen_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/screen_blocker.h"
#include "engine/ui_raycaster.h"
#include "front/screenshot.h"
#include "game/scenes/menu_scene_builder.h"
#include "game/scenes/race_scene_builder.h"
#include "game/scenes/startup_scene_builder.h"
#include "game/scenes/ui_builder.h"
#include "support/engine_fixture.h"
#include "support/script_fixture.h"
#include "support/shipped_content.h"

namespace {

class ScreenLayoutTest : public test_support::ScriptFixture {
 protected:
  // Every button a player can see and press is reached by a finger on its own centre: no button lies
  // under another or off the screen.
  void expect_buttons_reachable(const std::string& screen) {
    engine::Engine& e = session().engine();
    const engine::UiRaycaster ui(e);
    int seen = 0;
    for (engine::Button* b : e.find_objects_of_type<engine::Button>()) {
      if (!b->interactable || b->game_object().path().find(screen) == std::string::npos) continue;
      const auto centre = engine::UiRaycaster::screen_centre(b->game_object());
      ASSERT_TRUE(centre);
      EXPECT_GE(centre->x, 0.0f) << b->game_object().path();
      EXPECT_LE(centre->x, static_cast<float>(e.screen().width())) << b->game_object().path();
      EXPECT_EQ(ui.button_at(*centre), b) << b->game_object().path() << " is covered";
      ++seen;
    }
    EXPECT_GT(seen, 0) << screen;
  }
};

TEST_F(ScreenLayoutTest, EveryVisibleButtonOfTheMenuScreensIsReachable) {
  ASSERT_EQ(run("pref set open int 1\npref set Ad int 1\nlaunch Menu\nframes 2").exit, runner::ExitCode::ok);
  expect_buttons_reachable("MainMenu");
  ASSERT_EQ(run("tap Canvas/MainMenu/Play\nframes 2").exit, runner::ExitCode::ok);
  expect_buttons_reachable("CarSelection");
}

TEST_F(ScreenLayoutTest, TheRaceHudButtonsAreReachableAndTheMinimapKeepsItsCorner) {
  ASSERT_EQ(
      run("const TotalAi_Cars 4\nlaunch GamePlay\nuntil GameManager.isGameStarted = true within 15s").exit,
      runner::ExitCode::ok);
  expect_buttons_reachable("GamePlayUI");
  // The builder hung the map's frame 170 pixels in from the top-right corner; laying out the canvas
  // around it leaves it there.
  engine::SceneObject* border = session().engine().find("Canvas")->find_child("CanvasMiniMap/MiniMapBorder");
  ASSERT_TRUE(border);
  const auto* rect = border->get_component<engine::RectTransform>();
  EXPECT_EQ(rect->anchored_position(), glm::vec2(-170.0f, -170.0f));
  const auto centre = engine::UiRaycaster::screen_centre(*border);
  ASSERT_TRUE(centre);
  const engine::Screen& s = session().engine().screen();
  EXPECT_NEAR(centre->x, static_cast<float>(s.width()) - 170.0f, 0.5f);
  EXPECT_NEAR(centre->y, static_cast<float>(s.height()) - 170.0f, 0.5f);
}

// Whether a panel takes the taps over what lies under it is what its builder declared, whatever it is
// called: a dialog with any name blocks, a plain panel named like one does not.
class ScreenLayoutRoles : public test_support::EngineFixture {};

TEST_F(ScreenLayoutRoles, ADialogBlocksTapsBeneathItWhateverItsNameAndAPlainPanelDoesNot) {
  struct Case {
    const char* name;
    bool dialog;
  };
  for (const Case c : {Case{"Whatever", true}, Case{"ConfirmPanel", false}}) {
    SCOPED_TRACE(c.name);
    engine_ptr.reset();
    engine::Engine& e = engine();
    game::UiBuilder ui(e);
    engine::SceneObject& canvas = ui.panel("Canvas", nullptr);
    engine::Button& below = ui.button("Below", "Below", canvas);
    if (c.dialog)
      ui.dialog(c.name, &canvas);
    else
      ui.panel(c.name, &canvas);
    game::screen_layout::apply(e);
    const auto centre = engine::UiRaycaster::screen_centre(below.game_object());
    ASSERT_TRUE(centre);
    EXPECT_EQ(engine::UiRaycaster(e).button_at(*centre) == &below, !c.dialog);
  }
}

// Every widget of the shipped scenes keeps its place, its role, whether it blocks taps and how it is
// drawn when every object is renamed between building and laying out: nothing there is decided from a
// name.
class RenamedWidgets : public test_support::EngineFixture {
 protected:
  using Build = std::function<void(engine::Engine&, const game::Content&)>;

  static void rename_all(engine::SceneObject& o, int& n) {
    o.set_name("w" + std::to_string(n++));
    for (const auto& child : o.children()) rename_all(*child, n);
  }

  // The rectangles in tree order, without their names.
  static void describe(const engine::SceneObject& o, std::vector<std::string>& out) {
    if (const auto* r = o.get_component<engine::RectTransform>()) {
      const auto c = r->world_corners();
      char line[256];
      std::snprintf(line, sizeof line, "role %d (%g %g)-(%g %g) pivot %g %g corners (%g %g)-(%g %g)%s",
                    static_cast<int>(r->role), r->anchor_min.x, r->anchor_min.y, r->anchor_max.x,
                    r->anchor_max.y, r->pivot.x, r->pivot.y, c[0].x, c[0].y, c[2].x, c[2].y,
                    o.get_component<engine::ScreenBlocker>() ? " blocks" : "");
      out.emplace_back(line);
    }
    for (const auto& child : o.children()) describe(*child, out);
  }

  struct Laid {
    std::vector<std::string> rects;
    front::Picture picture;
  };

  Laid lay_out(const Build& build, bool renamed) {
    engine_ptr.reset();
    engine::Engine& e = engine();
    build(e, test_support::shipped_content());
    if (renamed) {
      int n = 0;
      for (engine::SceneObject* root : e.roots()) rename_all(*root, n);
    }
    game::screen_layout::apply(e);
    Laid laid;
    for (engine::SceneObject* root : e.roots()) describe(*root, laid.rects);
    laid.picture = front::render_offscreen(e, 270, 480);
    return laid;
  }
};

TEST_F(RenamedWidgets, KeepTheirPlaceRoleTapBlockingAndLookInEveryScene) {
  using namespace game;
  const std::pair<const char*, Build> builders[] = {
      {"Splash", &startup_scene_builder::build_splash},
      {"PrivacyPolicy", &startup_scene_builder::build_privacy_policy},
      {"AdsInitialization", &startup_scene_builder::build_ads_initialization},
      {"Menu", &menu_scene_builder::build},
      {"GamePlay", &race_scene_builder::build},
  };
  for (const auto& [scene, build] : builders) {
    SCOPED_TRACE(scene);
    const Laid as_built = lay_out(build, false);
    const Laid renamed = lay_out(build, true);
    ASSERT_GT(as_built.rects.size(), 3u);
    ASSERT_EQ(as_built.rects.size(), renamed.rects.size());
    for (std::size_t i = 0; i < as_built.rects.size(); ++i)
      EXPECT_EQ(as_built.rects[i], renamed.rects[i]) << "widget " << i << " in tree order";
    EXPECT_TRUE(as_built.picture.rgba == renamed.picture.rgba) << "the screen looks different";
  }
}

}  // namespace
