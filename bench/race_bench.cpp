// Simulated race speed: frames per second of a five-car race against real time, and the ranking's
// per-frame cost as the field grows.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/scene_registry.h"
#include "game/race/game_manager.h"
#include "game/scenes/application_run.h"
#include "game/scenes/content.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/player_driver.h"

namespace {

struct Race {
  explicit Race(int opponents) {
    game::ApplicationRun::begin();
    game::SceneCatalog::register_scenes(scenes, content);
    game::GameConstants::raceType = game::RaceType::Race;
    game::GameConstants::currentLevel = 1;
    game::GameConstants::TotalAi_Cars = opponents;
    platform::PlayerDriver::command = {platform::DriveMode::autopilot, 0.0f, 0.0f, 0.9f};
    engine = std::make_unique<engine::Engine>(scenes, store, log);
    engine->load_scene_now("GamePlay");
  }
  ~Race() {
    engine.reset();
    game::ApplicationRun::begin();
  }
  game::Content content = game::Content::load(RACER_DEFAULT_CONTENT);
  engine::Log log;
  engine::PreferenceStore store{":memory:", log};
  engine::SceneRegistry scenes;
  std::unique_ptr<engine::Engine> engine;
};

// A whole race from the scene's load to the result panel.
void BM_FiveCarRace(benchmark::State& state) {
  std::int64_t frames = 0;
  for (auto _ : state) {
    Race race(4);
    while (!game::GameManager::instance || !game::GameManager::instance->isGameOver) {
      race.engine->run_frame();
      ++frames;
      if (frames > 100000000) break;
    }
  }
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["times_real_time"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FiveCarRace)->Unit(benchmark::kMillisecond);

// One racing frame with n cars: driving, ranking, HUD.
void BM_RaceFrame(benchmark::State& state) {
  Race race(static_cast<int>(state.range(0)) - 1);
  for (int i = 0; i < 60 * 12; ++i) race.engine->run_frame();  // past the intro: everyone drives
  for (auto _ : state) race.engine->run_frame();
  state.SetLabel(std::to_string(state.range(0)) + " cars");
}
BENCHMARK(BM_RaceFrame)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
