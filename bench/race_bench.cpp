// Simulated race speed: frames per second of a five-car race against real time, and the ranking's
// per-frame cost as the field grows.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/run_statics.h"
#include "engine/scene_registry.h"
#include "game/content/content.h"
#include "game/race/game_manager.h"
#include "game/race/rank_manager.h"
#include "game/scenes/scene_catalog.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/player_driver.h"

namespace {

struct Race {
  explicit Race(int opponents) {
    engine::RunStatics::begin_run();
    game::scene_catalog::register_scenes(scenes, content);
    game::GameConstants::raceType = game::RaceType::Race;
    game::GameConstants::currentLevel = 1;
    game::GameConstants::TotalAi_Cars = opponents;
    platform::PlayerDriver::command = {platform::DriveMode::autopilot, 0.0f, 0.0f, 0.9f};
    engine = std::make_unique<engine::Engine>(scenes, store, log);
    engine->load_scene_now("GamePlay");
  }
  ~Race() {
    engine.reset();
    engine::RunStatics::begin_run();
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
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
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

// The ranking alone: n cars each report once per frame, moving a little, as in a race.
void BM_RankingFrame(benchmark::State& state) {
  Race race(0);
  race.engine->run_frame();
  auto& ranks = *game::RankManager::instance;
  const auto n = static_cast<int>(state.range(0));
  std::vector<game::Players> cars;
  for (int i = 0; i < n; ++i)
    cars.push_back({"Player " + std::to_string(i + 1), i % 7, 40.0f - static_cast<float>(i % 13)});
  for (auto _ : state) {
    for (auto& car : cars) {
      car.distanceToWaypoint -= 0.3f;
      if (car.distanceToWaypoint < 0.1f) {
        car.distanceToWaypoint = 40.0f;
        ++car.activeWaypointIndex;
      }
      ranks.SetRank(car);
    }
  }
  state.SetLabel(std::to_string(n) + " cars");
}
BENCHMARK(BM_RankingFrame)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// Baseline: the plain way, two stable sorts of every record and every line rebuilt on each report.
void BM_RankingFramePlainSort(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  std::vector<game::Players> cars;
  for (int i = 0; i < n; ++i)
    cars.push_back({"Player " + std::to_string(i + 1), i % 7, 40.0f - static_cast<float>(i % 13)});
  std::vector<std::pair<std::string, game::Players>> records;  // insertion order, like a dictionary
  std::vector<std::string> lines(static_cast<std::size_t>(n));
  int position = 0;
  for (auto _ : state) {
    for (auto& car : cars) {
      car.distanceToWaypoint -= 0.3f;
      if (car.distanceToWaypoint < 0.1f) {
        car.distanceToWaypoint = 40.0f;
        ++car.activeWaypointIndex;
      }
      auto it =
          std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.first == car.name; });
      if (it == records.end())
        records.emplace_back(car.name, car);
      else
        it->second = car;
      std::vector<game::Players> order;
      for (const auto& r : records) order.push_back(r.second);
      std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.distanceToWaypoint < b.distanceToWaypoint;
      });
      std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.activeWaypointIndex > b.activeWaypointIndex;
      });
      for (std::size_t k = 0; k < order.size(); ++k) {
        lines[k] = std::to_string(k + 1) + " . " + order[k].name;
        if (order[k].name == cars.back().name) position = static_cast<int>(k + 1);
      }
    }
    benchmark::DoNotOptimize(position);
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetLabel(std::to_string(n) + " cars");
}
BENCHMARK(BM_RankingFramePlainSort)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
