// Ten seconds of a race: AI cars driving a 60-waypoint route, each re-reading its route every step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "platform/vehicle/ai_car_controller.h"
#include "platform/vehicle/car_controller.h"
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

}  // namespace
