#pragma once
// The outside remote-configuration service, simulated: the publisher's console, and the client that
// fetches the console's values, activates them and reads them by key. A client sees no console value
// until it has fetched and activated it. Completions arrive on the service's own thread
// (CallbackDelivery): a fetch after the set latency, everything else one frame after the call.
//
// The service throttles: a fetch that reaches it within kThrottleWindowSeconds of the last fetch it
// answered is refused until the window has passed. Times are seconds of the device's local wall clock.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/callback_delivery.h"

namespace platform {

// How the service answers the next fetches (a script setting).
enum class FetchOutcome { ok, error, throttled, pending, cancel };

// How a fetch's task ended.
struct FetchTask {
  bool is_canceled = false;
  bool is_faulted = false;
  bool is_completed = true;
};

enum class LastFetchStatus { success, failure, pending };
enum class FetchFailureReason { invalid, throttled, error };

// The information of the last fetch that ended (a cancelled one leaves it as it was).
struct ConfigInfo {
  LastFetchStatus last_fetch_status = LastFetchStatus::failure;
  FetchFailureReason last_fetch_failure_reason = FetchFailureReason::invalid;  // no fetch yet
  std::int64_t throttled_end_time = 0;
  std::int64_t fetch_time = 0;  // of the last successful fetch
};

class RemoteConfigService {
 public:
  static constexpr std::int64_t kThrottleWindowSeconds = 60;

  static RemoteConfigService& instance();

  // --- the client, as the game uses it ---
  // Values read when the key has no active value.
  void set_defaults_async(std::map<std::string, std::string> defaults, std::function<void()> done);
  // Asks the service unless a successful fetch is younger than `cache_expiration` seconds.
  void fetch_async(double cache_expiration, std::function<void(FetchTask)> done);
  // Makes the last fetched values the active ones; `done` hears whether there were fetched values to
  // activate.
  void activate_async(std::function<void(bool)> done);
  ConfigInfo info() const;
  // The client's active value of the key, else its default; empty when it has neither.
  std::string value(const std::string& key) const;
  // The value read as a boolean: 1/true/t/yes/y/on and 0/false/f/no/n/off (any case), empty as false;
  // nullopt for anything else.
  std::optional<bool> boolean(const std::string& key) const;

  // --- the publisher's console and the service's behaviour (script settings) ---
  void set_console_value(const std::string& key, std::string value);
  void set_fetch_outcome(FetchOutcome outcome);
  void set_fetch_latency(double seconds);
  // Makes the console's current values the client's active ones (fetch + activate in one step).
  void activate_console_values();

  // --- lifetimes ---
  // A new run of the game: the client starts with nothing fetched, activated or defaulted again. The
  // console, the settings and the service's throttling carry on.
  void forget_activated();
  // Everything back to a fresh process, for tests.
  void reset();

  // --- what tests see ---
  int defaults_set() const;
  int fetches_sent() const;  // fetches that reached the service

 private:
  // Runs on the service's thread when the answer arrives.
  FetchTask finish_fetch(FetchOutcome outcome, std::map<std::string, std::string> values,
                         std::int64_t asked_at, std::int64_t throttled_until);

  mutable std::mutex mutex_;   // completions run on the service's thread
  CallbackDelivery delivery_;  // answers the run in progress
  std::map<std::string, std::string> console_;
  FetchOutcome outcome_ = FetchOutcome::ok;
  double latency_ = 0.0;
  std::optional<std::int64_t> last_answered_;  // the service's throttling clock

  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::optional<std::map<std::string, std::string>> fetched_;  // fetched and not yet activated
  std::map<std::string, std::string> last_fetched_;            // served while the cache is fresh
  std::optional<std::int64_t> last_success_;                   // of this run's client
  ConfigInfo info_;
  int defaults_set_ = 0;
  int fetches_sent_ = 0;
};

}  // namespace platform
