#pragma once
// What every program of `racer` plays the game on: the content, the save and the build list, opened once
// per process, and the application runs started on them one at a time. A run is one Engine with fresh
// per-run statics; the save and the device's wall clock outlive it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/local_clock.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "engine/scene_registry.h"
#include "game/content/content.h"
#include "runner/run/run_options.h"

namespace runner {

class AppHost {
 public:
  // Loads the content and opens the save; throws std::runtime_error with a clear message when either
  // fails. Without a seed in the options one is drawn (see `seed()`).
  AppHost(RunnerOptions options, engine::Log& log);
  ~AppHost();  // ends a live run as a normal exit
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  // What a run needs set before its first scene loads (the race selection, the device, assets).
  using Prepare = std::function<void(engine::Engine&)>;
  // Starts a run on the scene `first` of the build list, ending a run in progress normally first. Each
  // run of the process draws from the next seed.
  engine::Engine& launch(const std::string& first, const Prepare& prepare = {});
  // A normal exit: the exit steps run and flush the save.
  void end_normally();
  // As a crash: no exit steps, no flush; what the frame in flight wrote is gone.
  void crash();
  bool running() const { return engine_ != nullptr; }
  engine::Engine& engine() { return *engine_; }  // only while running()

  engine::PreferenceStore& store() { return *store_; }
  const game::Content& content() const { return *content_; }
  const engine::SceneRegistry& scenes() const { return scenes_; }
  const RunnerOptions& options() const { return options_; }
  std::uint64_t seed() const { return seed_; }
  int fps() const { return options_.fps; }
  // The frame rate of the run in progress and of later runs.
  void set_fps(int fps);

  // The device's wall clock: it runs with the frames of a run and keeps its setting between runs.
  std::int64_t clock_now() const;
  void set_clock(std::int64_t seconds);
  void shift_clock(std::int64_t seconds);

 private:
  RunnerOptions options_;
  std::unique_ptr<game::Content> content_;
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::SceneRegistry scenes_;
  engine::Log& log_;
  std::unique_ptr<engine::Engine> engine_;
  std::uint64_t seed_ = 1;
  std::uint64_t launches_ = 0;
  engine::LocalClock wall_clock_;  // between runs; a run's own clock takes over while it lives
};

}  // namespace runner
