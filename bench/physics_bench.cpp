// One trigger step of a busy track: 100 cars on the move among 300 static volumes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/box_collider.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/sphere_collider.h"

namespace {

void BM_PhysicsStep(benchmark::State& state) {
  engine::Log log;
  engine::PreferenceStore store(":memory:", log);
  engine::SceneRegistry scenes;
  engine::Engine e(scenes, store, log);

  // Static boxes along a 600-unit strip, some turned, so the sweep has real work to skip.
  for (int i = 0; i < 300; ++i) {
    auto& o = e.create_object("Box");
    o.transform().set_position({static_cast<float>(i) * 2.0f, 0.0f, static_cast<float>(i % 7) - 3.0f});
    o.transform().set_euler_angles({0.0f, static_cast<float>(i * 13 % 90), 0.0f});
    o.add_component<engine::BoxCollider>(glm::vec3(1.5f, 1.0f, 1.5f));
  }
  std::vector<engine::SceneObject*> cars;
  for (int i = 0; i < 100; ++i) {
    auto& o = e.create_object("Car");
    o.transform().set_position({static_cast<float>(i) * 6.0f, 0.0f, 0.0f});
    o.add_component<engine::SphereCollider>(0.5f);
    cars.push_back(&o);
  }

  float t = 0.0f;
  for (auto _ : state) {
    t += 0.02f;
    for (std::size_t i = 0; i < cars.size(); ++i)
      cars[i]->transform().set_position({static_cast<float>(i) * 6.0f + 3.0f * std::sin(t), 0.0f,
                                         3.0f * std::cos(t + static_cast<float>(i))});
    e.physics().step();
  }
  state.counters["touching"] = static_cast<double>(e.physics().touching_pairs());
}
BENCHMARK(BM_PhysicsStep);

}  // namespace
