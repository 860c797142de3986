// Frame cost of the engine: per component with a per-frame hook, and per routine resumed each frame.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/scene_registry.h"

// The plain loop must make the call the frame makes. Inside the anonymous namespace every subclass would be
// in view and the compiler would turn that virtual call into an inlined increment; out of line, the hook's
// body is reached by a call in both loops.
namespace bench {
class Ticker : public engine::Component {
 public:
  int ticks = 0;
  // The same virtual call the frame makes, for a plain loop.
  void call_update() { update(); }

 protected:
  [[gnu::noinline]] void update() override { ++ticks; }
};
}  // namespace bench

namespace {

using bench::Ticker;

struct Run {
  engine::Log log;
  engine::PreferenceStore store{":memory:", log};
  engine::SceneRegistry scenes;
  engine::Engine engine{scenes, store, log};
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

// Most components of a scene override no per-frame hook; the frame must not pay for them.
class Idle : public engine::Component {};

// CPU time of this thread, in ns: on a shared machine wall time also counts the moments it was not running,
// which would land on whichever of the two loops was unlucky.
double thread_cpu_ns() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// The frame's cost per hook it delivers, against a plain loop making the same virtual call on the same
// components, timed in the same run. The scene: n working components, each on an object of its own with
// three idle ones, ten objects under each panel.
void BM_HookDispatch(benchmark::State& state) {
  Run run;
  const auto n = static_cast<std::size_t>(state.range(0));
  engine::SceneObject* panel = nullptr;
  std::vector<Ticker*> plain;
  for (std::size_t i = 0; i < n; ++i) {
    if (i % 10 == 0) panel = &run.engine.create_object("Panel");
    engine::SceneObject& o = run.engine.create_object("Item", panel);
    o.add_component<Idle>();
    plain.push_back(&o.add_component<Ticker>());
    o.add_component<Idle>();
    o.add_component<Idle>();
  }
  run.engine.run_frame();  // everyone starts
  const double frames_begin = thread_cpu_ns();
  for (auto _ : state) run.engine.run_frame();
  const double per_call = static_cast<double>(state.iterations()) * static_cast<double>(n);
  const double frame_ns = (thread_cpu_ns() - frames_begin) / per_call;

  const double plain_begin = thread_cpu_ns();
  for (benchmark::IterationCount k = 0; k < state.iterations(); ++k) {
    for (Ticker* t : plain) t->call_update();
    benchmark::ClobberMemory();
  }
  const double plain_ns = (thread_cpu_ns() - plain_begin) / per_call;

  state.counters["ns_per_hook"] = frame_ns;
  state.counters["plain_ns_per_call"] = plain_ns;
  state.counters["vs_plain_loop"] = frame_ns / plain_ns;
}
BENCHMARK(BM_HookDispatch)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
