#include "runner/balance/balance_sweep.h"

#include <gtest/gtest.h>

#include "engine/collider.h"
#include "game/race/finish_script.h"
#include "game/race/game_manager.h"
#include "game/race/level_manager.h"
#include "game/race/player_script.h"
#include "runner/run/app_host.h"
#include "runner/run/race_start.h"

namespace {

using game::GameManager;

// A race whose cars reach the finish line by scripted contacts, on the starting grid: the live ranking
// there puts the player, on the last slot, fifth.
class CrossingPlaceTest : public ::testing::Test {
 protected:
  void start(game::RaceType kind) {
    run_ = &runner::RaceStart{.kind = kind, .mode = static_cast<int>(kind)}.launch(host_);
    ASSERT_TRUE(runner::RaceStart::run_until_started(*run_));
    gm_ = GameManager::instance;
    finish_ = gm_->levelManager->level[static_cast<std::size_t>(gm_->temp_Level)]
                  ->get_component_in_children<game::FinishScript>(true);
    ASSERT_NE(finish_, nullptr);
  }
  void cross(engine::SceneObject* car) {
    run_->physics().contact(*car->get_component<engine::Collider>(),
                            *finish_->game_object().get_component<engine::Collider>());
    run_->run_frame();
  }
  int live() const { return gm_->playerCar_inScene->get_component<game::PlayerScript>()->position; }

  engine::Log log_;
  runner::AppHost host_{runner::RunnerOptions::in_memory(), log_};
  engine::Engine* run_ = nullptr;
  GameManager* gm_ = nullptr;
  game::FinishScript* finish_ = nullptr;
};

TEST_F(CrossingPlaceTest, APlayerWhoCrossesFourthIsFourthWhateverTheLiveRankingSays) {
  start(game::RaceType::Race);
  for (int i = 0; i < 3; ++i) cross(gm_->ai_CarsIn_Scene[static_cast<std::size_t>(i)]);
  cross(gm_->playerCar_inScene);
  EXPECT_TRUE(gm_->levelFail);
  EXPECT_EQ(live(), 5);
  EXPECT_EQ(runner::BalanceSweep::crossing_place(*gm_), 4);
}

TEST_F(CrossingPlaceTest, ACarThatHasNotCrossedComesAfterEveryCarThatHas) {
  // A checkpoint run crossed first without its checkpoints goes on; the player's place is its crossing.
  start(game::RaceType::CheckPoint);
  cross(gm_->playerCar_inScene);
  EXPECT_FALSE(gm_->isGameOver || gm_->levelFail);
  EXPECT_EQ(runner::BalanceSweep::crossing_place(*gm_), 1);

  // Not crossed: after the two opponents that crossed, and after both still ahead of it on the road.
  start(game::RaceType::Race);
  cross(gm_->ai_CarsIn_Scene[3]);
  cross(gm_->ai_CarsIn_Scene[2]);
  EXPECT_EQ(runner::BalanceSweep::crossing_place(*gm_), 2 + 1 + 2);
}

}  // namespace
