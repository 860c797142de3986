// Every car drives every track from the grid to the finish without leaving the route or getting stuck.
#include <gtest/gtest.h>

#include "game/content/content.h"
#include "game/race/game_manager.h"
#include "game/race/track_point.h"
#include "game/race/waypoints_manager.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/player_driver.h"
#include "support/run_fixture.h"

namespace {

class AllTracksTest : public test_support::RunFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    game::scene_catalog::register_scenes(scenes, content);
  }
  game::Content content = game::Content::load(RACER_TEST_CONTENT);
};

TEST_P(AllTracksTest, FiveCarsDriveTheWholeRoute) {
  game::GameConstants::raceType = game::RaceType::Race;
  game::GameConstants::currentLevel = GetParam();
  game::GameConstants::TotalAi_Cars = 4;
  platform::PlayerDriver::command = {platform::DriveMode::autopilot, 0.0f, 0.0f, 0.9f};
  engine().load_scene_now("GamePlay");
  engine().run_frame();

  game::GameManager& gm = *game::GameManager::instance;
  ASSERT_EQ(gm.allCarsInScene.size(), 5u);
  const auto last = static_cast<int>(game::WaypointsManager::instance->waypoints.size()) - 1;
  std::vector<float> worst(gm.allCarsInScene.size(), 0.0f);
  std::vector<bool> arrived(gm.allCarsInScene.size(), false);
  const int limit = 60 * 200;  // frames: the longest track takes under two minutes
  for (int frame = 0; frame < limit && !std::all_of(arrived.begin(), arrived.end(), [](bool a) { return a; });
       ++frame) {
    engine().run_frame();
    for (std::size_t i = 0; i < gm.allCarsInScene.size(); ++i) {
      auto* tp = gm.allCarsInScene[i]->get_component<game::TrackPoint>();
      // The grid lies behind the first waypoint; the route is measured from the first segment on.
      if (arrived[i] || !tp->marker() || tp->active_waypoint() < 1) continue;
      if (tp->active_waypoint() == last) {
        arrived[i] = true;
        continue;
      }
      const float off =
          glm::length(gm.allCarsInScene[i]->transform().position() - tp->marker()->transform().position());
      worst[i] = std::max(worst[i], off);
    }
  }
  for (std::size_t i = 0; i < gm.allCarsInScene.size(); ++i) {
    SCOPED_TRACE(gm.allCarsInScene[i]->name());
    EXPECT_TRUE(arrived[i]) << "stuck before the finish";
    EXPECT_LT(worst[i], 12.0f) << "left the route";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AllTracksTest, ::testing::Range(0, 10));

}  // namespace
