// Frame cost of the engine: per component with a per-frame hook, and per routine resumed each frame.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/scene_registry.h"

namespace {

struct Run {
  engine::Log log;
  engine::PreferenceStore store{":memory:", log};
  engine::SceneRegistry scenes;
  engine::Engine engine{scenes, store, log};
};

class Ticker : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void update() override { ++ticks; }
};

class Looper : public engine::Component {
 public:
  engine::Task loop() {
    for (;;) co_await engine::next_frame();
  }
};

void BM_FramePerComponent(benchmark::State& state) {
  Run run;
  const auto n = static_cast<int>(state.range(0));
  // Ten components per object, objects under a few parents: a scene-like tree.
  std::vector<engine::SceneObject*> parents;
  for (int p = 0; p < std::max(1, n / 100); ++p) parents.push_back(&run.engine.create_object("Panel"));
  for (int i = 0; i < n; ++i) {
    if (i % 10 == 0)
      run.engine.create_object("Item", parents[static_cast<std::size_t>(i / 100) % parents.size()]);
    engine::SceneObject& o =
        *run.engine.roots()[static_cast<std::size_t>(i / 100) % parents.size()]->children().back();
    o.add_component<Ticker>();
  }
  run.engine.run_frame();
  for (auto _ : state) run.engine.run_frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerComponent)->Arg(1)->Arg(100)->Arg(10000);

void BM_RoutinesResumedPerFrame(benchmark::State& state) {
  Run run;
  const auto n = static_cast<int>(state.range(0));
  engine::SceneObject& o = run.engine.create_object("Waiters");
  auto& looper = o.add_component<Looper>();
  for (int i = 0; i < n; ++i) looper.start_coroutine(looper.loop());
  run.engine.run_frame();
  for (auto _ : state) run.engine.run_frame();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesResumedPerFrame)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace
