/*
 * Runs the complete menu scene and checks what its controls do outside the panel they sit on: the
 * control scheme, the platform's share, link and quit requests, the camera and the mode cards.
 * Tests either tap buttons by their scene path or call the registered menu controller directly.
 * Much of the state involved is static (the controller instance, the control scheme, the free
 * camera choice), so the fixture resets the controls around each test, and some tests check what
 * survives a scene change or a second controller.
 */
#include "game/frontend/menu.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "game/content/content.h"
#include "game/frontend/mode.h"
#include "game/frontend/orbit_movement.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/mobile_controls.h"
#include "support/run_fixture.h"

namespace {

using platform::ControlScheme;
using platform::MobileControls;

// The "Menu" scene as the game builds it, after its first frame, with the profile panel already done.
class MenuSceneTest : public test_support::RunFixture {
 protected:
  // The order matters: the scenes must be registered before one is loaded by name, and "Ad" is
  // stored before the load so that the scene starts with the welcome already over.
  void SetUp() override {
    RunFixture::SetUp();
    MobileControls::reset();
    game::scene_catalog::register_scenes(scenes, content);
    store.set_int("Ad", 1);
    engine().load_scene_now("Menu");
    engine().run_frame();
    ASSERT_NE(game::Menu::instance, nullptr);
  }
  // The scheme and its switch counter are static and would otherwise carry over into the next
  // test.
  void TearDown() override {
    RunFixture::TearDown();
    MobileControls::reset();
  }

  game::Menu& menu() { return *game::Menu::instance; }
  // A failed ASSERT here leaves this helper but not the calling test, which goes on to its own
  // checks.
  void tap(const char* path) {
    engine::SceneObject* o = engine().find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->get_component<engine::Button>()->click()) << path;
  }

  // Built together with the fixture, hence ready when SetUp registers the scenes from it.
  game::Content content = game::Content::load(RACER_TEST_CONTENT);
};

TEST_F(MenuSceneTest, ControlsChooseTheKitSchemeByMeaningAndIgnoreOtherValues) {
  struct Case {
    int x;
    ControlScheme before;
    ControlScheme after;
  };
  // For the values 0 to 2 the scheme before differs from the one expected, so a call that does
  // nothing cannot pass. For 3 and -1 both are the same, as nothing may change.
  for (const Case& c : {Case{0, ControlScheme::Tilt, ControlScheme::SteeringWheel},
                        Case{1, ControlScheme::SteeringWheel, ControlScheme::TouchButtons},
                        Case{2, ControlScheme::SteeringWheel, ControlScheme::Tilt},
                        Case{3, ControlScheme::TouchButtons, ControlScheme::TouchButtons},
                        Case{-1, ControlScheme::Tilt, ControlScheme::Tilt}}) {
    SCOPED_TRACE(c.x);
    MobileControls::set_scheme(c.before);
    // Compared as a difference, because set_scheme above may itself have counted as a switch.
    const int switches = MobileControls::switches;
    menu().Controls(c.x);
    EXPECT_EQ(MobileControls::scheme, c.after);
    EXPECT_EQ(MobileControls::switches, switches + (c.x >= 0 && c.x <= 2 ? 1 : 0));
  }
}

TEST_F(MenuSceneTest, QuitShareAndLinksReachThePlatform) {
  auto& app = engine().application();
  tap("Canvas/MainMenu/Share");
  ASSERT_EQ(app.shares().size(), 1u);
  EXPECT_EQ(app.shares()[0].subject, "Pocket Racer");
  EXPECT_NE(app.shares()[0].text.find("Pocket Racer"), std::string::npos);

  tap("Canvas/MainMenu/StorePage");
  ASSERT_EQ(app.opened_urls().size(), 1u);
  EXPECT_EQ(app.opened_urls()[0], "https://pocket-racer.example/store");

  tap("Canvas/MainMenu/ExitButton");
  // The first button asks for confirmation; the quit request comes with Yes on the exit panel.
  EXPECT_FALSE(app.quit_requested());
  tap("Canvas/ExitPanel/Yes");
  EXPECT_TRUE(app.quit_requested());
}

TEST_F(MenuSceneTest, CameraIsPinnedToItsPoseOutsideCarSelectionAndOrbitsOnIt) {
  engine::SceneObject* camera = engine().find_with_tag("MainCamera");
  ASSERT_NE(camera, nullptr);
  const glm::vec3 pose = menu().camPos->transform().position();
  // Put somewhere else on purpose: one frame must bring the camera back to the pose.
  camera->transform().set_position({9.0f, 9.0f, 9.0f});
  engine().run_frame();
  EXPECT_EQ(camera->transform().position(), pose);
  EXPECT_FALSE(camera->get_component<game::OrbitMovement>()->enabled());

  menu().OpenMenus(game::MenuType::CarSelection);
  engine().run_frame();
  EXPECT_TRUE(camera->get_component<game::OrbitMovement>()->enabled());
  EXPECT_NE(camera->transform().position(), pose);  // placed on the orbit around the stand

  // The choice of the free camera outlives the scene: back from a race, the main menu still orbits.
  engine().load_scene("Menu");
  engine().run_frame();
  engine().run_frame();
  EXPECT_TRUE(game::GameConstants::freeCam);
  EXPECT_TRUE(engine().find_with_tag("MainCamera")->get_component<game::OrbitMovement>()->enabled());
}

TEST_F(MenuSceneTest, AStraySecondControllerStepsAsideAndTheFirstStaysRegistered) {
  game::Menu* first = game::Menu::instance;
  engine::SceneObject& stray = engine().create_object("StrayMenu");
  // The second controller is marked removed while it is being added, before any frame runs, so it
  // gets no chance to replace the registered one.
  auto& second = stray.add_component<game::Menu>();
  EXPECT_TRUE(second.removed());
  EXPECT_EQ(game::Menu::instance, first);
  // A changed wallet that reaches the first controller shows that it still updates, besides being
  // registered.
  store.set_int("Cash", 40);
  engine().run_frame();
  EXPECT_EQ(first->cash, 40);
}

TEST_F(MenuSceneTest, ModeCardRoundsItsPercentageHalfAwayFromZero) {
  // Eight levels, levels 0 and 1 unlocked: one passed of eight is 12.5 %, shown as 13 %.
  game::Mode& card = *menu()._mode.at(0);
  card.totalLevels = 8;
  store.set_int("0Level1", 1);
  // Cleared so that the last entry read below comes from the two calls on the card.
  captured.clear();
  card.GetCompletedLevel();
  card.Percentage();
  EXPECT_EQ(card.completedLevels, 1);
  EXPECT_FLOAT_EQ(card.completedPercentage, 0.125f);
  EXPECT_FLOAT_EQ(card.fillImage->fill_amount(), 0.125f);
  // 12.5 is the telling value: rounding halves to the even number would give 12.
  EXPECT_EQ(card.percentrageText->text, "13 %");
  ASSERT_FALSE(captured.entries().empty());
  EXPECT_EQ(captured.entries().back().text, "0.125 = 1 / 8");
}

}  // namespace
