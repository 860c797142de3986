// Every car drives every track from the grid to the finish without leaving the road, getting stuck or
// driving into another car; opponents race: the order changes and they use NOS.
#include <gtest/gtest.h>

#include "game/content/content.h"
#include "game/race/game_manager.h"
#include "game/race/rank_manager.h"
#include "game/race/track_point.h"
#include "game/race/waypoints_manager.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/footprint.h"
#include "platform/vehicle/player_driver.h"
#include "platform/vehicle/vehicle_world.h"
#include "platform/vehicle/waypoint_route.h"
#include "support/run_fixture.h"

namespace {

class AllTracksTest : public test_support::RunFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Registers the scenes before the test body loads "GamePlay" by name.
  void SetUp() override {
    RunFixture::SetUp();
    game::scene_catalog::register_scenes(scenes, content);
  }
  game::Content content = game::Content::load(RACER_TEST_CONTENT);
};

// The deepest overlap of two footprints and the closest two centres (less the narrower car's width).
struct Spacing {
  float deepest = 0.0f;
  // Starts far above any real distance, so the first pair measured replaces it.
  float closest_margin = 1e9f;
};

// Compares each pair of cars once and keeps the worst values seen so far, so calling it every
// frame covers the whole race. Fewer than two cars leave the result unchanged.
void measure(const std::vector<engine::SceneObject*>& cars, Spacing& spacing) {
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const auto* a = cars[i]->get_component<platform::CarController>();
    for (std::size_t j = i + 1; j < cars.size(); ++j) {
      const auto* b = cars[j]->get_component<platform::CarController>();
      spacing.deepest =
          std::max(spacing.deepest, platform::Footprint::overlap(a->footprint(), b->footprint()).depth);
      const float apart = glm::length(a->footprint().center - b->footprint().center);
      // Negative when two centres are closer than the narrower car is wide: centres 1.5 apart with
      // widths 2 and 1.8 give -0.3.
      spacing.closest_margin = std::min(spacing.closest_margin, apart - std::min(a->width, b->width));
    }
  }
}

TEST_P(AllTracksTest, FiveCarsDriveTheWholeRoute) {
  // These settings are static and are set before the load, so that the scene is built for this
  // level with four opponents.
  game::GameConstants::raceType = game::RaceType::Race;
  game::GameConstants::currentLevel = GetParam();
  game::GameConstants::TotalAi_Cars = 4;
  platform::PlayerDriver::command = {platform::DriveMode::autopilot, 0.0f, 0.0f, 0.9f};
  engine().load_scene_now("GamePlay");
  engine().run_frame();

  game::GameManager& gm = *game::GameManager::instance;
  // The four opponents and the player.
  ASSERT_EQ(gm.allCarsInScene.size(), 5u);
  const auto last = static_cast<int>(game::WaypointsManager::instance->waypoints.size()) - 1;
  const auto& cars = gm.allCarsInScene;
  const auto* road = platform::VehicleWorld::join(engine())->road();
  ASSERT_NE(road, nullptr);
  std::vector<float> worst(cars.size(), 0.0f);
  std::vector<float> off_road(cars.size(), 0.0f);
  std::vector<bool> arrived(cars.size(), false);
  std::vector<bool> boosted(cars.size(), false);
  Spacing spacing;
  int order_changes = 0;
  std::vector<std::string> order;
  // That makes 12000 frames, or 200 seconds at 60 frames a second. A car that gets stuck therefore
  // ends as a failed check, not as an endless loop.
  const int limit = 60 * 200;  // frames: the longest track takes under two minutes
  for (int frame = 0; frame < limit && !std::all_of(arrived.begin(), arrived.end(), [](bool a) { return a; });
       ++frame) {
    engine().run_frame();
    measure(cars, spacing);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      const auto* car = cars[i]->get_component<platform::CarController>();
      const glm::vec2 p = car->footprint().center;
      // How far a car's centre may be from the road's centre line before its side crosses the
      // edge: a road 10 wide and a car 2 wide allow 4.
      const float limit_off = 0.5f * road->roadWidth - 0.5f * car->width;
      // The excess over that limit, kept as a maximum. It starts at 0, so a car that stays within
      // the limit ends with exactly 0.
      off_road[i] =
          std::max(off_road[i], road->line().locate(p, car->road_place().piece).distance - limit_off);
      // Remembered once seen, since a boost may be over long before the checks at the end.
      boosted[i] = boosted[i] || car->boosting();
    }
    // The running order, twice a second once the field has left the grid.
    if (frame % 30 == 0 && gm.isGameStarted && !gm.isGameOver && game::GameManager::instance) {
      std::vector<std::string> now;
      for (const game::Players& record : game::RankManager::instance->ranking()) now.push_back(record.name);
      // The first sample has nothing to be compared with and does not count. A pass that is undone
      // between two samples goes unnoticed.
      if (!order.empty() && now != order) ++order_changes;
      order = now;
    }
    for (std::size_t i = 0; i < gm.allCarsInScene.size(); ++i) {
      auto* tp = gm.allCarsInScene[i]->get_component<game::TrackPoint>();
      // The grid lies behind the first waypoint; the route is measured from the first segment on.
      if (arrived[i] || !tp->marker() || tp->active_waypoint() < 1) continue;
      if (tp->active_waypoint() == last) {
        // From here on the car's distance from the route is no longer measured, but spacing and
        // road limits still apply to it while the others finish.
        arrived[i] = true;
        continue;
      }
      // Distance between the car and its own marker on the route; the largest one is checked
      // against 12 at the end.
      const float off =
          glm::length(gm.allCarsInScene[i]->transform().position() - tp->marker()->transform().position());
      worst[i] = std::max(worst[i], off);
    }
  }
  for (std::size_t i = 0; i < cars.size(); ++i) {
    SCOPED_TRACE(cars[i]->name());
    EXPECT_TRUE(arrived[i]) << "stuck before the finish";
    EXPECT_LT(worst[i], 12.0f) << "left the route";
    EXPECT_LE(off_road[i], 1e-3f) << "left the road";
  }
  EXPECT_LT(spacing.deepest, 0.01f) << "two bodies inside each other";
  EXPECT_GE(spacing.closest_margin, 0.0f) << "two centres closer than a car's width";
  EXPECT_GE(order_changes, 1);
  // The last car is left out, so the player's own boost cannot stand in for an opponent's.
  EXPECT_TRUE(std::any_of(boosted.begin(), boosted.end() - 1, [](bool b) { return b; }))
      << "no opponent used NOS";
}

// The upper bound is excluded: levels 0 to 9, one test for each.
INSTANTIATE_TEST_SUITE_P(EveryLevel, AllTracksTest, ::testing::Range(0, 10));

}  // namespace
