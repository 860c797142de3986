// Simulated race speed: whole races against real time, with the spread of racing frames and the heap
// allocations of steady ones, and the ranking's per-frame cost as the field grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/log.h"
#include "game/race/game_manager.h"
#include "game/race/rank_manager.h"
#include "runner/run/app_host.h"
#include "runner/run/race_start.h"
#include "support/allocation_counter.h"

namespace {

using runner::RaceStart;
namespace counter = test_support::allocation_counter;

// Level 1 of the Race kind with `opponents` opponents and the autopilot at the wheel, on a fresh in-memory
// save, as the tests and the balance sweep open their races.
struct BenchRace {
  explicit BenchRace(int opponents) : run(RaceStart{.level = 1, .opponents = opponents}.launch(host)) {}
  engine::Log log;
  runner::AppHost host{runner::RunnerOptions::in_memory(), log};
  engine::Engine& run;
};

// Whole races of `cars` cars from the scene's load to the result panel, one per iteration.
//   times_real_time   simulated seconds per second of CPU time (60 frames are one second)
//   p99_over_median   the 99th percentile of racing frames (started, not over) over their median
//   allocs_per_frame  heap allocations per steady racing frame: the field two seconds under way, up
//                     to the frame that ends the race (which builds the result panel)
void whole_races(benchmark::State& state, int cars) {
  constexpr int kSettleFrames = 120;
  std::int64_t frames = 0;
  std::int64_t steady_frames = 0;
  std::uint64_t steady_allocations = 0;
  std::vector<double> racing;  // seconds per racing frame
  racing.reserve(1 << 16);
  for (auto _ : state) {
    BenchRace race(cars - 1);
    int racing_frames = 0;
    while (!RaceStart::over() && frames < 100000000) {
      const bool is_racing = RaceStart::started();
      const bool settled = is_racing && racing_frames >= kSettleFrames;
      if (settled) counter::start();
      const auto begin = std::chrono::steady_clock::now();
      race.run.run_frame();
      const auto end = std::chrono::steady_clock::now();
      counter::pause();
      ++frames;
      if (!is_racing) continue;
      racing.push_back(std::chrono::duration<double>(end - begin).count());
      ++racing_frames;
      if (settled && !RaceStart::over()) {
        ++steady_frames;
        steady_allocations += counter::count();
      }
    }
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["times_real_time"] =
      benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
  if (!racing.empty()) {
    const auto at = [&](double q) {
      auto it = racing.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(racing.size() - 1));
      std::nth_element(racing.begin(), it, racing.end());
      return *it;
    };
    const double median = at(0.5);
    state.counters["p99_over_median"] = at(0.99) / median;
  }
  state.counters["allocs_per_frame"] =
      steady_frames ? static_cast<double>(steady_allocations) / static_cast<double>(steady_frames) : 0.0;
  state.SetLabel(std::to_string(cars) + " cars");
}

void BM_FiveCarRace(benchmark::State& state) {
  whole_races(state, 5);
}
BENCHMARK(BM_FiveCarRace)->Unit(benchmark::kMillisecond);

void BM_Race(benchmark::State& state) {
  whole_races(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Race)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// One racing frame with n cars: driving, ranking, HUD.
void BM_RaceFrame(benchmark::State& state) {
  BenchRace race(static_cast<int>(state.range(0)) - 1);
  for (int i = 0; i < 60 * 12; ++i) race.run.run_frame();  // past the intro: everyone drives
  for (auto _ : state) race.run.run_frame();
  state.SetLabel(std::to_string(state.range(0)) + " cars");
}
BENCHMARK(BM_RaceFrame)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// The ranking alone: n cars each report once per frame, moving a little, as in a race.
void BM_RankingFrame(benchmark::State& state) {
  BenchRace race(0);
  race.run.run_frame();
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
