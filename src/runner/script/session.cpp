/*
 * Carries the world a script has staged from one application run to the next. launch ends the old
 * run and gives the host prepare_run, which puts queued consts, ad ids, contact listening and
 * device settings into the new engine. Reachability and screen size are stored and, during a run,
 * also passed on at once. Log entries flow through one sink into the window, the whole log, the
 * output stream and the file, and mark moves the baseline that later expectations count from.
 */
#include "runner/script/session.h"

#include <random>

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

// mark() passes these names to ads_shown, where an unknown kind is a script error, so a misspelt
// entry here would make mark() itself fail.
const char* const kAdKinds[] = {"interstitial",           "rewarded",
                                "rewarded-interstitial",  "app-open",
                                "secondary-interstitial", "secondary-rewarded"};
}  // namespace

std::size_t Session::ads_since_mark(const std::string& kind) const {
  const std::size_t now = ads_shown(kind);  // an unknown kind is a script error
  auto it = ads_mark_.find(kind);
  // The min keeps the unsigned subtraction from wrapping when the count has fallen below its mark:
  // marked at 5 with 2 now gives 2 - 2 = 0. A kind that was never marked counts from zero.
  return now - (it == ads_mark_.end() ? 0 : std::min(now, it->second));
}

Session::Session(RunnerOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {
  if (!options_.seed) {
    options_.seed = std::random_device{}() % 1000000;
    if (!options_.quiet) out_ << "seed = " << *options_.seed << "\n";
  }
  if (!options_.log_file.empty()) {
    log_file_.open(options_.log_file, std::ios::out | std::ios::trunc);
    if (!log_file_) throw std::runtime_error("cannot write the log file \"" + options_.log_file + "\"");
  }
  // Registered before the host is built, so entries logged during its construction are captured
  // too. The lambda holds this, so the session has to stay at one address.
  log_.add_sink([this](const engine::LogEntry& e) {
    log_window_.push_back(e);
    whole_log_.push_back(e);
    const std::string line = engine::format_entry(e);
    if (!options_.quiet) out_ << line << "\n";
    if (log_file_) log_file_ << line << "\n";
  });
  host_ = std::make_unique<AppHost>(options_, log_);
  ad_ids_.emplace(host_->content().ads().ids());
}

engine::Engine& Session::engine() {
  if (!host_->running()) throw ScriptError("no application run in progress: start one with launch");
  return host_->engine();
}

void Session::launch(const std::optional<std::string>& scene) {
  // The old run ends before the name is checked, so an unknown scene throws with no run left in
  // progress.
  host_->end_normally();
  const engine::SceneRegistry& scenes = host_->scenes();
  const std::string first = scene ? *scene : (scenes.at(0) ? scenes.at(0)->name : std::string());
  if (!scenes.find(first)) throw ScriptError("no scene named \"" + first + "\" in the build list");
  host_->launch(first, [this](engine::Engine& e) { prepare_run(e); });
}

void Session::prepare_run(engine::Engine& e) {
  apply_queued_consts();
  ad_ids_->install(e.resources());
  engine_events_mark_ = 0;
  contacts_.attach(e);
  apply_device(e);
}

void Session::restart() {
  if (!running()) throw ScriptError("restart: no application run in progress");
  launch(std::nullopt);
}

void Session::kill() {
  if (!running()) throw ScriptError("kill: no application run in progress");
  host_->crash();
}

void Session::apply_device(engine::Engine& e) {
  e.application().set_internet_reachability(reachability_);
  e.screen().set_size(screen_width_, screen_height_);
  if (queued_random_) e.random().force_next(*queued_random_);
  // A forced draw is used up by one run, unlike reachability and screen size, which are applied
  // again to each new run.
  queued_random_.reset();
}

void Session::set_fps(int fps) {
  host_->set_fps(fps);
}

void Session::set_reachability(engine::Reachability r) {
  reachability_ = r;
  if (running()) engine().application().set_internet_reachability(r);
}

void Session::set_screen(int width, int height) {
  screen_width_ = width;
  screen_height_ = height;
  if (running()) engine().screen().set_size(width, height);
}

void Session::force_next_random(int value) {
  if (running())
    engine().random().force_next(value);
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
    // Comes after run_frame so that the frame still sees the phase and movement the script gave a
    // touch; the next frame finds it stationary with zero delta, or gone if it had ended.
    settle_touches(e.input());
    if (after_frame_) after_frame_();
  }
}

void Session::mark() {
  log_window_.clear();
  contacts_.clear();
  engine_events_mark_ = running() ? engine().analytics().events().size() : 0;
  service_events_mark_ = platform::AnalyticsService::instance().size();
  for (const char* kind : kAdKinds) ads_mark_[kind] = ads_shown(kind);
}

}  // namespace runner
