/*
 * Owns the content, the save and at most one live engine, and carries the wall clock across runs:
 * a run starts with the host's time and hands its own back when it ends. Clock calls therefore go
 * to the engine while one lives, otherwise to wall_clock_. The per-run statics are begun anew both
 * before a run and after it.
 */
#include "runner/run/app_host.h"

#include <random>
#include <stdexcept>

#include "engine/run_statics.h"
#include "game/scenes/scene_catalog.h"

namespace runner {

AppHost::AppHost(RunnerOptions options, engine::Log& log) : options_(std::move(options)), log_(log) {
  if (options_.fps <= 0) throw std::runtime_error("--fps must be a positive number of frames per second");
  seed_ = options_.seed ? *options_.seed : std::random_device{}() % 1000000;
  if (options_.save.empty()) options_.save = RunnerOptions::default_save_path();
  if (options_.content.empty()) options_.content = RACER_DEFAULT_CONTENT;
  content_ = std::make_unique<game::Content>(game::Content::load(options_.content));
  store_ = std::make_unique<engine::PreferenceStore>(options_.save, log_);
  game::scene_catalog::register_scenes(scenes_, *content_);
}

AppHost::~AppHost() {
  if (engine_) end_normally();
}

engine::Engine& AppHost::launch(const std::string& first, const Prepare& prepare) {
  if (engine_) end_normally();
  engine::RunStatics::begin_run();
  engine::EngineSettings settings;
  settings.frame_time = 1.0 / options_.fps;
  // With seed 7 the runs of this process get 7, 8, 9 and so on.
  settings.seed = seed_ + launches_++;
  engine_ = std::make_unique<engine::Engine>(scenes_, *store_, log_, settings);
  content_->register_resources(engine_->resources());
  engine_->application().clock().set(wall_clock_.now());
  // Comes after the resources and the clock, so that prepare can still change them, and before the
  // first scene loads.
  if (prepare) prepare(*engine_);
  engine_->load_scene_now(first);
  return *engine_;
}

void AppHost::end_normally() {
  if (!engine_) return;
  // Read before the reset, as the run's clock goes with the engine.
  wall_clock_.set(engine_->application().clock().now());
  engine_->shutdown();
  engine_.reset();
  engine::RunStatics::begin_run();
}

void AppHost::crash() {
  if (!engine_) return;
  wall_clock_.set(engine_->application().clock().now());
  engine_.reset();
  // The engine is destroyed first, so uncommitted writes made during its teardown would be dropped
  // too.
  store_->discard_uncommitted();
  engine::RunStatics::begin_run();
}

void AppHost::set_fps(int fps) {
  options_.fps = fps;
  if (engine_) engine_->set_frame_time(1.0 / fps);
}

std::int64_t AppHost::clock_now() const {
  return engine_ ? engine_->application().clock().now() : wall_clock_.now();
}

void AppHost::set_clock(std::int64_t seconds) {
  if (engine_)
    engine_->application().clock().set(seconds);
  else
    wall_clock_.set(seconds);
}

void AppHost::shift_clock(std::int64_t seconds) {
  if (engine_)
    engine_->application().clock().shift(seconds);
  else
    wall_clock_.shift(seconds);
}

}  // namespace runner
