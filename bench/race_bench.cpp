// Simulated race speed: whole races against real time, with the spread of racing frames and the heap
// allocations of steady ones, and the ranking's per-frame cost as the field grows.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/log.h"
#include "game/race/game_manager.h"
#include "game/race/rank_manager.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/waypoint_route.h"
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

// Whole races of `cars` cars from the scene's load to the result panel, one per iteration. The content is
// read once, as the game reads it once at start-up: each race is a fresh run launched on one host (and
// one save), with the next seed.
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
  engine::Log log;
  runner::AppHost host{runner::RunnerOptions::in_memory(), log};
  for (auto _ : state) {
    engine::Engine& run = RaceStart{.level = 1, .opponents = cars - 1}.launch(host);
    int racing_frames = 0;
    while (!RaceStart::over() && frames < 100000000) {
      const bool is_racing = RaceStart::started();
      const bool settled = is_racing && racing_frames >= kSettleFrames;
      if (settled) counter::start();
      const auto begin = std::chrono::steady_clock::now();
      run.run_frame();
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

// The floor of a racing frame: the same driving arithmetic on flat arrays, without engine, objects or
// traffic. Each car pursues the next waypoint of the track's route, aims for a speed the corner allows,
// turns its heading within the grip and moves along it.
class DrivingFloor {
 public:
  DrivingFloor(const std::vector<glm::vec3>& route, int cars) {
    for (const glm::vec3& p : route) route_.push_back({p.x, p.z});
    const std::size_t n = route_.size();
    for (int i = 0; i < cars; ++i) {
      // Spread along the route's first legs, each headed for its next waypoint.
      const std::size_t from = static_cast<std::size_t>(i) % (n - 1);
      const glm::vec2 p = glm::mix(route_[from], route_[from + 1], 0.5f);
      const glm::vec2 d = route_[from + 1] - route_[from];
      x_.push_back(p.x);
      z_.push_back(p.y);
      heading_.push_back(std::atan2(d.x, d.y));
      speed_.push_back(10.0f);
      next_.push_back(static_cast<std::uint32_t>(from + 1));
    }
  }

  void step(float dt) {
    constexpr float kGrip = platform::CarController::kGrip, kTop = 50.0f, kAccel = 6.0f, kBrake = 12.0f;
    const std::size_t n = route_.size();
    for (std::size_t i = 0; i < x_.size(); ++i) {
      const glm::vec2 p(x_[i], z_[i]);
      if (glm::distance(route_[next_[i]], p) < 8.0f)
        next_[i] = static_cast<std::uint32_t>((next_[i] + 1) % n);
      const glm::vec2 to = route_[next_[i]] - p;
      const glm::vec2 fwd(std::sin(heading_[i]), std::cos(heading_[i]));
      const glm::vec2 right(fwd.y, -fwd.x);
      const float alpha = std::atan2(glm::dot(to, right), glm::dot(to, fwd));
      const float reach = std::max(glm::length(to), 1.0f);
      const float v = speed_[i];
      // Pure pursuit within the grip; the speed the turn it asks for allows.
      const float limit = v > 0.0f ? std::min(v / 4.0f, kGrip / v) : 0.0f;
      const float yaw = std::clamp(2.0f * v * std::sin(alpha) / reach, -limit, limit);
      const float target =
          std::min(kTop, std::sqrt(kGrip * reach / std::max(std::abs(2.0f * std::sin(alpha)), 0.05f)));
      speed_[i] = v + std::clamp(target - v, -kBrake * dt, kAccel * dt);
      heading_[i] += yaw * dt;
      x_[i] += fwd.x * speed_[i] * dt;
      z_[i] += fwd.y * speed_[i] * dt;
    }
  }

  float checksum() const { return x_.empty() ? 0.0f : x_[0] + z_.back(); }

 private:
  std::vector<glm::vec2> route_;
  std::vector<float> x_, z_, heading_, speed_;
  std::vector<std::uint32_t> next_;
};

double thread_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::vector<glm::vec3> track_route() {
  BenchRace race(0);
  race.run.run_frame();  // the level's track is switched on in the first frame
  const auto* route = race.run.find_object_of_type<platform::WaypointRoute>();
  if (!route || route->points().size() < 2) throw std::runtime_error("the race has no route");
  return route->points();
}

// Seconds of thread CPU time per frame of the floor with `cars` cars.
double floor_frame_seconds(int cars) {
  DrivingFloor floor(track_route(), cars);
  const int frames = std::max(200, 200000 / cars);
  const double begin = thread_seconds();
  for (int f = 0; f < frames; ++f) floor.step(1.0f / 60.0f);
  const double spent = thread_seconds() - begin;
  benchmark::DoNotOptimize(floor.checksum());
  return spent / frames;
}

//   ns_per_car  thread CPU time per car and frame
void BM_DrivingFloor(benchmark::State& state) {
  const auto cars = static_cast<int>(state.range(0));
  DrivingFloor floor(track_route(), cars);
  for (auto _ : state) {
    floor.step(1.0f / 60.0f);
    benchmark::DoNotOptimize(floor.checksum());
  }
  state.counters["ns_per_car"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * cars * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(std::to_string(cars) + " cars");
}
BENCHMARK(BM_DrivingFloor)->Arg(5)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Out of line, so that tools/instructions.sh can count the instructions of exactly these frames.
[[gnu::noinline]] void racing_frame(engine::Engine& run) {
  run.run_frame();
}

// One racing frame with n cars (driving, bodies, ranking, minimap, HUD, triggers), only frames of a race
// under way: from two seconds after the start to the finish; a new race is set up, untimed, when one ends.
//   us_per_car  thread CPU time per frame and car
//   vs_floor    the frame's time over the floor's (BM_DrivingFloor, timed in the same run) at n cars
void BM_RacingFrame(benchmark::State& state) {
  constexpr int kSettleFrames = 120;
  const auto cars = static_cast<int>(state.range(0));
  std::unique_ptr<BenchRace> race;
  const auto new_race = [&] {
    race.reset();
    race = std::make_unique<BenchRace>(cars - 1);
    RaceStart::run_until_started(race->run);
    for (int i = 0; i < kSettleFrames; ++i) race->run.run_frame();
  };
  new_race();
  // The clock is read only around runs of frames, where a race is set up: reading the thread's CPU clock
  // is a system call, and twice a frame it would be a sizeable part of a small field's frame.
  double spent = 0.0;
  double begin = thread_seconds();
  for (auto _ : state) {
    if (RaceStart::over()) {
      spent += thread_seconds() - begin;
      state.PauseTiming();
      new_race();
      state.ResumeTiming();
      begin = thread_seconds();
    }
    racing_frame(race->run);
  }
  spent += thread_seconds() - begin;
  race.reset();
  const double per_frame = spent / static_cast<double>(state.iterations());
  state.counters["us_per_car"] = per_frame / cars * 1e6;
  state.counters["vs_floor"] = per_frame / floor_frame_seconds(cars);
  state.SetLabel(std::to_string(cars) + " cars");
}
// RACER_BENCH_FRAMES=N times exactly N frames, as tools/instructions.sh does: then its count covers the
// same frames of the same race however fast the machine ran them.
const bool kRacingFrameRegistered = [] {
  auto* b = benchmark::RegisterBenchmark("BM_RacingFrame", BM_RacingFrame);
  b->Arg(5)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
  if (const char* frames = std::getenv("RACER_BENCH_FRAMES"); frames && std::atoll(frames) > 0)
    b->Iterations(std::atoll(frames));
  return true;
}();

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
