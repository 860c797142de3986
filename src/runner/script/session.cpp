#include "runner/script/session.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/run_statics.h"
#include "game/scenes/scene_catalog.h"
#include "platform/services/analytics_service.h"
#include "runner/script/ads_settings.h"
#include "runner/script/const_fields.h"
#include "runner/script/script_error.h"

namespace runner {

namespace {

// A device reports a finger that has not moved since the last frame as stationary, and forgets a lifted one.
void settle_touches(engine::Input& input) {
  std::vector<engine::Touch> touches;
  for (engine::Touch t : input.touches()) {
    if (t.phase == engine::TouchPhase::ended || t.phase == engine::TouchPhase::canceled) continue;
    t.phase = engine::TouchPhase::stationary;
    t.delta_position = {0.0f, 0.0f};
    touches.push_back(t);
  }
  input.set_touches(std::move(touches));
}

const char* const kAdKinds[] = {"interstitial",           "rewarded",
                                "rewarded-interstitial",  "app-open",
                                "secondary-interstitial", "secondary-rewarded"};
}  // namespace

std::size_t Session::ads_since_mark(const std::string& kind) const {
  const std::size_t now = ads_shown(kind);  // an unknown kind is a script error
  auto it = ads_mark_.find(kind);
  return now - (it == ads_mark_.end() ? 0 : std::min(now, it->second));
}

std::string RunnerOptions::default_save_path() {
  namespace fs = std::filesystem;
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local" / "share";
  else
    base = fs::temp_directory_path();
  const fs::path dir = base / "pocket-racer";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return (dir / "save.db").string();
}

Session::Session(RunnerOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {
  if (options_.fps <= 0) throw std::runtime_error("--fps must be a positive number of frames per second");
  if (options_.seed) {
    seed_ = *options_.seed;
  } else {
    seed_ = std::random_device{}() % 1000000;
    if (!options_.quiet) out_ << "seed = " << seed_ << "\n";
  }
  if (!options_.log_file.empty()) {
    log_file_.open(options_.log_file, std::ios::out | std::ios::trunc);
    if (!log_file_) throw std::runtime_error("cannot write the log file \"" + options_.log_file + "\"");
  }
  log_.add_sink([this](const engine::LogEntry& e) {
    log_window_.push_back(e);
    whole_log_.push_back(e);
    const std::string line = engine::format_entry(e);
    if (!options_.quiet) out_ << line << "\n";
    if (log_file_) log_file_ << line << "\n";
  });
  if (options_.save.empty()) options_.save = RunnerOptions::default_save_path();
  if (options_.content.empty()) options_.content = RACER_DEFAULT_CONTENT;
  content_ = std::make_unique<game::Content>(game::Content::load(options_.content));
  ad_ids_.emplace(content_->ads().ids());
  store_ = std::make_unique<engine::PreferenceStore>(options_.save, log_);
  game::scene_catalog::register_scenes(scenes_, *content_);
}

Session::~Session() {
  if (engine_) end_run_normally();
}

engine::Engine& Session::engine() {
  if (!engine_) throw ScriptError("no application run in progress: start one with launch");
  return *engine_;
}

void Session::launch(const std::optional<std::string>& scene) {
  if (engine_) end_run_normally();
  const std::string first = scene ? *scene : (scenes_.at(0) ? scenes_.at(0)->name : std::string());
  if (!scenes_.find(first)) throw ScriptError("no scene named \"" + first + "\" in the build list");

  engine::RunStatics::begin_run();
  apply_queued_consts();
  engine::EngineSettings settings;
  settings.frame_time = 1.0 / options_.fps;
  settings.seed = seed_ + launches_++;
  engine_ = std::make_unique<engine::Engine>(scenes_, *store_, log_, settings);
  content_->register_resources(engine_->resources());
  ad_ids_->install(engine_->resources());
  engine_->application().clock().set(wall_clock_.now());
  engine_events_mark_ = 0;
  apply_device();
  engine_->load_scene_now(first);
}

void Session::restart() {
  if (!engine_) throw ScriptError("restart: no application run in progress");
  launch(std::nullopt);
}

void Session::kill() {
  if (!engine_) throw ScriptError("kill: no application run in progress");
  // As a crash: no exit steps, no flush; what the frame in flight wrote is gone.
  wall_clock_.set(engine_->application().clock().now());
  engine_.reset();
  store_->discard_uncommitted();
  engine::RunStatics::begin_run();
}

void Session::end_run_normally() {
  wall_clock_.set(engine_->application().clock().now());
  engine_->shutdown();
  engine_.reset();
  engine::RunStatics::begin_run();
}

void Session::apply_device() {
  engine_->application().set_internet_reachability(reachability_);
  engine_->screen().set_size(screen_width_, screen_height_);
  if (queued_random_) engine_->random().force_next(*queued_random_);
  queued_random_.reset();
}

void Session::set_fps(int fps) {
  options_.fps = fps;
  if (engine_) engine_->set_frame_time(1.0 / fps);
}

void Session::set_reachability(engine::Reachability r) {
  reachability_ = r;
  if (engine_) engine_->application().set_internet_reachability(r);
}

void Session::set_screen(int width, int height) {
  screen_width_ = width;
  screen_height_ = height;
  if (engine_) engine_->screen().set_size(width, height);
}

void Session::force_next_random(int value) {
  if (engine_)
    engine_->random().force_next(value);
  else
    queued_random_ = value;
}

void Session::apply_queued_consts() {
  for (const auto& [field, value] : queued_consts_) ConstFields::set(field, value);
  queued_consts_.clear();
}

void Session::run_frames(std::uint64_t n) {
  engine::Engine& e = engine();
  if (n > 0) queued_consts_.clear();  // consumed by the run that is playing; a later launch starts fresh
  for (std::uint64_t i = 0; i < n; ++i) {
    e.run_frame();
    settle_touches(e.input());
    if (after_frame_) after_frame_();
  }
}

void Session::mark() {
  log_window_.clear();
  engine_events_mark_ = engine_ ? engine_->analytics().events().size() : 0;
  service_events_mark_ = platform::AnalyticsService::instance().size();
  for (const char* kind : kAdKinds) ads_mark_[kind] = ads_shown(kind);
}

}  // namespace runner

namespace runner {

std::int64_t Session::clock_now() const {
  return engine_ ? engine_->application().clock().now() : wall_clock_.now();
}

void Session::set_clock(std::int64_t seconds) {
  if (engine_)
    engine_->application().clock().set(seconds);
  else
    wall_clock_.set(seconds);
}

void Session::shift_clock(std::int64_t seconds) {
  if (engine_)
    engine_->application().clock().shift(seconds);
  else
    wall_clock_.shift(seconds);
}

}  // namespace runner
