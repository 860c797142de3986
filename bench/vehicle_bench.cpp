// Ten seconds of a race: AI cars driving a 60-waypoint route, each re-reading its route every step; and
// the kit world's step (road places, edges, car-to-car contacts) as the field grows, against testing
// every pair of footprints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "platform/vehicle/ai_car_controller.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/footprint.h"
#include "platform/vehicle/vehicle_world.h"
#include "platform/vehicle/waypoint_route.h"

namespace {

constexpr int kFrames = 600;  // 500 physics steps
constexpr double kSteps = 500.0;

struct Race {
  engine::Log log;
  engine::PreferenceStore store{":memory:", log};
  engine::SceneRegistry scenes;
  engine::Engine e{scenes, store, log};

  explicit Race(int cars) {
    // A long gentle wave: 60 waypoints 40 m apart, far more than ten seconds of driving.
    auto& route_object = e.create_object("Waypoints Container");
    for (int i = 0; i < 60; ++i) {
      const float z = 40.0f * static_cast<float>(i);
      e.create_object("Waypoint " + std::to_string(i), &route_object)
          .transform()
          .set_position({30.0f * std::sin(z / 200.0f), 0.0f, z});
    }
    auto& route = route_object.add_component<platform::WaypointRoute>();
    for (int i = 0; i < cars; ++i) {
      auto& o = e.create_object("Car");
      o.transform().set_position(
          {static_cast<float>(i % 2) * 4.0f - 2.0f, 0.0f, -6.0f * static_cast<float>(i / 2)});
      o.add_component<platform::CarController>().canControl = true;
      o.add_component<platform::AICarController>().waypointsContainer = &route;
    }
  }
};

void BM_AiRace(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto race = std::make_unique<Race>(cars);
    state.ResumeTiming();
    race->e.run_frames(kFrames);
    state.PauseTiming();
    race.reset();
    state.ResumeTiming();
  }
  state.counters["per_step"] =
      benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AiRace)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// A field packed three abreast on a straight road, a little apart, as a grid or a bunched race is.
struct Pack {
  engine::Log log;
  engine::PreferenceStore store{":memory:", log};
  engine::SceneRegistry scenes;
  engine::Engine e{scenes, store, log};
  std::vector<platform::CarController*> cars;

  explicit Pack(int n) {
    auto& road = e.create_object("Road");
    e.create_object("Start", &road).transform().set_position({0.0f, 0.0f, 0.0f});
    e.create_object("End", &road).transform().set_position({0.0f, 0.0f, 5000.0f});
    road.add_component<platform::WaypointRoute>();
    for (int i = 0; i < n; ++i) {
      auto& o = e.create_object("Car");
      o.transform().set_position(
          {2.2f * static_cast<float>(i % 3 - 1), 0.0f, -4.6f * static_cast<float>(i / 3)});
      cars.push_back(&o.add_component<platform::CarController>());
    }
  }
};

void BM_VehicleWorldStep(benchmark::State& state) {
  Pack pack(static_cast<int>(state.range(0)));
  auto world = platform::VehicleWorld::join(pack.e);
  for (auto _ : state) world->solve();
  state.counters["per_car"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VehicleWorldStep)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// Baseline: the exact footprint test on every pair, nothing else.
void BM_AllPairsFootprints(benchmark::State& state) {
  Pack pack(static_cast<int>(state.range(0)));
  std::vector<platform::Footprint> prints;
  for (const auto* car : pack.cars) prints.push_back(car->footprint());
  for (auto _ : state) {
    float deepest = 0.0f;
    for (std::size_t i = 0; i < prints.size(); ++i)
      for (std::size_t j = i + 1; j < prints.size(); ++j)
        deepest = std::max(deepest, platform::Footprint::overlap(prints[i], prints[j]).depth);
    benchmark::DoNotOptimize(deepest);
  }
  state.counters["per_car"] =
      benchmark::Counter(static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AllPairsFootprints)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
