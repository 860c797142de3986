#pragma once
// What `racer` keeps between script lines: the host of the application runs (the save, the content, the
// build list and the run in progress), the device and the outside world as scripts staged them, and the
// window of log and events that expectations look at. A kill drops what was not committed.
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preference_store.h"
#include "game/content/content.h"
#include "runner/run/app_host.h"
#include "runner/run/run_options.h"
#include "runner/script/ad_ids_setting.h"
#include "runner/script/contact_log.h"
#include "runner/script/script_values.h"

namespace runner {

class Session {
 public:
  // Opens the save and loads the content; throws std::runtime_error with a clear message when either fails.
  Session(RunnerOptions options, std::ostream& out);

  void launch(const std::optional<std::string>& scene);
  void restart();
  void kill();
  bool running() const { return host_->running(); }
  engine::Engine& engine();  // throws ScriptError when no run is in progress

  // Runs N frames; after each, a finger that did not move is stationary and a lifted one is gone.
  void run_frames(std::uint64_t n);
  // Called after every frame a script or the session runs (a window draws and paces there); may throw
  // to stop the script.
  void set_after_frame(std::function<void()> after_frame) { after_frame_ = std::move(after_frame); }
  int fps() const { return host_->fps(); }
  // The frame rate of the run in progress and of later runs.
  void set_fps(int fps);
  std::uint64_t seed() const { return host_->seed(); }

  // Race-selection values given before a launch; applied to the new run before its first scene loads.
  void queue_const(std::string field, std::string value) {
    queued_consts_.emplace_back(std::move(field), std::move(value));
  }

  // The device's wall clock: it runs with the frames of a run and keeps its setting between runs.
  std::int64_t clock_now() const { return host_->clock_now(); }
  void set_clock(std::int64_t seconds) { host_->set_clock(seconds); }
  void shift_clock(std::int64_t seconds) { host_->shift_clock(seconds); }

  // The device as scripts set it. It holds across runs, like the outside world: a setting given before a
  // launch applies to the run that the launch starts, and to every later one.
  void set_reachability(engine::Reachability r);
  void set_screen(int width, int height);
  // The next uniform draw of the run in progress, or of the next run when none is.
  void force_next_random(int value);
  // The "Ad ids" asset of later launches.
  AdIdsSetting& ad_ids() { return *ad_ids_; }

  // What `let` kept; it outlives runs, as the script does.
  ScriptValues& values() { return values_; }
  // Trigger contacts of the run since the last mark.
  const ContactLog& contacts() const { return contacts_; }
  engine::Log& log() { return log_; }
  engine::PreferenceStore& store() { return host_->store(); }
  const game::Content& content() const { return host_->content(); }
  std::ostream& out() { return out_; }
  bool quiet() const { return options_.quiet; }
  const std::string& screenshots_dir() const { return options_.screenshots_dir; }
  bool write_files() const { return options_.write_files; }

  // The window that log, event and ad expectations look at.
  void mark();
  const std::vector<engine::LogEntry>& log_since_mark() const { return log_window_; }
  const std::vector<engine::LogEntry>& whole_log() const { return whole_log_; }
  std::size_t engine_events_at_mark() const { return engine_events_mark_; }
  std::size_t service_events_at_mark() const { return service_events_mark_; }
  // Ads of a kind shown since the last mark.
  std::size_t ads_since_mark(const std::string& kind) const;

 private:
  void prepare_run(engine::Engine& e);
  void apply_queued_consts();
  void apply_device(engine::Engine& e);

  RunnerOptions options_;
  std::ostream& out_;
  std::ofstream log_file_;
  engine::Log log_;
  std::vector<engine::LogEntry> log_window_;
  std::vector<engine::LogEntry> whole_log_;
  ContactLog contacts_;  // before the host: the run it listens to ends first
  std::unique_ptr<AppHost> host_;
  std::optional<AdIdsSetting> ad_ids_;
  std::vector<std::pair<std::string, std::string>> queued_consts_;
  engine::Reachability reachability_ = engine::Reachability::wifi;
  int screen_width_ = 1080;
  int screen_height_ = 1920;
  std::optional<int> queued_random_;
  std::size_t engine_events_mark_ = 0;
  std::size_t service_events_mark_ = 0;
  std::map<std::string, std::size_t> ads_mark_;
  std::function<void()> after_frame_;
  ScriptValues values_;
};

}  // namespace runner
