#pragma once
// A race opened directly, as `launch GamePlay` does: the Race kind on level 1 with the given number of
// opponents and the autopilot at the wheel. One per process at a time (it owns the run's statics).
#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/run_statics.h"
#include "engine/scene_registry.h"
#include "game/content/content.h"
#include "game/race/game_manager.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/player_driver.h"

namespace test_support {

struct RaceRun {
  explicit RaceRun(int opponents) {
    engine::RunStatics::begin_run();
    game::scene_catalog::register_scenes(scenes, content);
    game::GameConstants::raceType = game::RaceType::Race;
    game::GameConstants::currentLevel = 1;
    game::GameConstants::TotalAi_Cars = opponents;
    platform::PlayerDriver::command = {platform::DriveMode::autopilot, 0.0f, 0.0f, 0.9f};
    engine = std::make_unique<engine::Engine>(scenes, store, log);
    engine->load_scene_now("GamePlay");
  }
  ~RaceRun() {
    engine.reset();
    engine::RunStatics::begin_run();
  }
  RaceRun(const RaceRun&) = delete;
  RaceRun& operator=(const RaceRun&) = delete;

  static bool started() { return game::GameManager::instance && game::GameManager::instance->isGameStarted; }
  // The result panel is up: the race won (game over) or the player finished out of the places.
  static bool over() {
    const game::GameManager* gm = game::GameManager::instance;
    return gm && (gm->isGameOver || gm->levelFail);
  }

  // Frames until the race has started (the intro and countdown are over); false if it never does.
  bool run_until_started(std::uint64_t max_frames = 60 * 60) {
    for (std::uint64_t i = 0; i < max_frames && !started(); ++i) engine->run_frame();
    return started();
  }

  game::Content content = game::Content::load(RACER_DEFAULT_CONTENT);
  engine::Log log;
  engine::PreferenceStore store{":memory:", log};
  engine::SceneRegistry scenes;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace test_support
