/*
 * Moves values from console_ to fetched_ and then to active_, which value() reads ahead of
 * defaults_. fetch_async() settles the outcome and copies the console when the request is made;
 * finish_fetch() applies them to the client's state when the answer arrives. Activation empties
 * fetched_, so it succeeds once per fetch. One mutex guards the state and is released before each
 * callback, which may therefore call the service again. A hook registered at load time calls
 * forget_activated() for each new run.
 */
#include "platform/services/remote_config_service.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "engine/run_statics.h"
#include "platform/services/network_state.h"

namespace platform {

namespace {

// The device's local wall clock; requests are made on the frame thread of a run.
std::int64_t wall_clock_now() {
  engine::Engine* e = engine::Engine::current();
  return e ? e->application().clock().now() : 0;
}

}  // namespace

RemoteConfigService& RemoteConfigService::instance() {
  static RemoteConfigService service;
  return service;
}

namespace {
// The publisher's console and the fetched values are the outside world's; what was activated is the run's.
[[maybe_unused]] const bool kResetsEachRun =
    engine::RunStatics::on_new_run([] { RemoteConfigService::instance().forget_activated(); });
}  // namespace

void RemoteConfigService::set_defaults_async(std::map<std::string, std::string> defaults,
                                             std::function<void()> done) {
  {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
    ++defaults_set_;
  }
  delivery_.after(0.0, std::move(done));
}

void RemoteConfigService::fetch_async(double cache_expiration, std::function<void(FetchTask)> done) {
  // Taken once, so cache age, throttling and fetch_time all count from the request, however late
  // the answer comes.
  const std::int64_t now = wall_clock_now();
  std::function<void()> answer;
  double latency = 0.0;
  {
    std::lock_guard lock(mutex_);
    // With a success at 1000 and an expiration of 3600, a fetch at 4599 is served from the cache
    // and one at 4600 goes on. Zero or less bypasses the cache. Refilling fetched_ lets the next
    // activation succeed again; info_ is not touched.
    if (cache_expiration > 0.0 && last_success_ &&
        static_cast<double>(now - *last_success_) < cache_expiration) {
      // Fresh enough: the client answers from its cache without asking the service.
      fetched_ = last_fetched_;
      answer = [done = std::move(done)] { done(FetchTask{}); };
    } else if (NetworkState::offline()) {
      // The request never reaches the service: no throttling, no values, a failed task.
      answer = [this, done = std::move(done), now] { done(finish_fetch(FetchOutcome::error, {}, now, 0)); };
    } else {
      ++fetches_sent_;
      FetchOutcome outcome = outcome_;
      std::int64_t throttled_until = 0;
      // After an answer at 100, a fetch at 159 is refused until 160, and one at 160 is answered. A
      // refusal does not move last_answered_, so retrying never lengthens the wait.
      if (outcome == FetchOutcome::ok && last_answered_ && now < *last_answered_ + kThrottleWindowSeconds) {
        outcome = FetchOutcome::throttled;
        throttled_until = *last_answered_ + kThrottleWindowSeconds;
      } else if (outcome == FetchOutcome::throttled) {
        // A refusal set by script ignores last_answered_ and counts its window from this request.
        throttled_until = now + kThrottleWindowSeconds;
      }
      std::map<std::string, std::string> values;
      if (outcome == FetchOutcome::ok) {
        values = console_;  // the service answers with what the console holds when the request arrives
        last_answered_ = now;
      }
      latency = latency_;
      // Captures this as a plain pointer, so the service must outlive its waiting answers.
      answer = [this, done = std::move(done), outcome, values = std::move(values), now, throttled_until] {
        done(finish_fetch(outcome, values, now, throttled_until));
      };
    }
  }
  // Must stay outside the lock: without a run the answer runs inside this call, and finish_fetch()
  // locks the same mutex_.
  delivery_.after(latency, std::move(answer));
}

FetchTask RemoteConfigService::finish_fetch(FetchOutcome outcome, std::map<std::string, std::string> values,
                                            std::int64_t asked_at, std::int64_t throttled_until) {
  std::lock_guard lock(mutex_);
  FetchTask task;
  switch (outcome) {
    case FetchOutcome::ok:
      // Copied before the move because activation empties fetched_, while later cached fetches
      // still need the values.
      last_fetched_ = values;
      fetched_ = std::move(values);
      last_success_ = asked_at;
      // An earlier failure's reason and throttled_end_time remain in info_, so they mean something
      // only alongside a failure status.
      info_.last_fetch_status = LastFetchStatus::success;
      info_.fetch_time = asked_at;
      break;
    case FetchOutcome::error:
      task.is_faulted = true;
      info_.last_fetch_status = LastFetchStatus::failure;
      info_.last_fetch_failure_reason = FetchFailureReason::error;
      break;
    case FetchOutcome::throttled:
      task.is_faulted = true;
      info_.last_fetch_status = LastFetchStatus::failure;
      info_.last_fetch_failure_reason = FetchFailureReason::throttled;
      info_.throttled_end_time = throttled_until;
      break;
    // The callback still receives a completed task with no fault; only info_ shows that the fetch
    // is pending.
    case FetchOutcome::pending:
      info_.last_fetch_status = LastFetchStatus::pending;
      break;
    case FetchOutcome::cancel:
      task.is_canceled = true;
      break;
  }
  return task;
}

void RemoteConfigService::activate_async(std::function<void(bool)> done) {
  delivery_.after(0.0, [this, done = std::move(done)] {
    bool activated = false;
    {
      std::lock_guard lock(mutex_);
      // The fetched map replaces active_ whole, even when it is empty, so keys missing from it
      // fall back to their defaults.
      if (fetched_) {
        active_ = std::move(*fetched_);
        fetched_.reset();
        activated = true;
      }
    }
    done(activated);
  });
}

ConfigInfo RemoteConfigService::info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

std::string RemoteConfigService::value(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return {};
}

// A key with neither an active value nor a default reads as empty and gives false, not nullopt.
std::optional<bool> RemoteConfigService::boolean(const std::string& key) const {
  std::string v = value(key);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(v.begin(), v.end(), v.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* t : {"1", "true", "t", "yes", "y", "on"})
    if (v == t) return true;
  for (const char* f : {"", "0", "false", "f", "no", "n", "off"})
    if (v == f) return false;
  return std::nullopt;
}

void RemoteConfigService::set_console_value(const std::string& key, std::string value) {
  std::lock_guard lock(mutex_);
  console_[key] = std::move(value);
}

void RemoteConfigService::set_fetch_outcome(FetchOutcome outcome) {
  std::lock_guard lock(mutex_);
  outcome_ = outcome;
}

void RemoteConfigService::set_fetch_latency(double seconds) {
  std::lock_guard lock(mutex_);
  latency_ = std::max(0.0, seconds);
}

void RemoteConfigService::activate_console_values() {
  std::lock_guard lock(mutex_);
  // Leaves fetched_ alone, so a fetch still awaiting activation can replace these values later.
  active_ = console_;
}

void RemoteConfigService::forget_activated() {
  std::lock_guard lock(mutex_);
  defaults_.clear();
  active_.clear();
  fetched_.reset();
  last_fetched_.clear();
  // The new run's first fetch cannot use the cache, yet it may be throttled, since last_answered_
  // is kept.
  last_success_.reset();
  info_ = ConfigInfo{};
}

void RemoteConfigService::reset() {
  // Called before locking, because it takes mutex_ itself and a std::mutex cannot be locked twice
  // by one thread.
  forget_activated();
  std::lock_guard lock(mutex_);
  console_.clear();
  outcome_ = FetchOutcome::ok;
  latency_ = 0.0;
  last_answered_.reset();
  defaults_set_ = 0;
  fetches_sent_ = 0;
}

int RemoteConfigService::defaults_set() const {
  std::lock_guard lock(mutex_);
  return defaults_set_;
}

int RemoteConfigService::fetches_sent() const {
  std::lock_guard lock(mutex_);
  return fetches_sent_;
}

}  // namespace platform
