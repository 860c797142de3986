#pragma once
// The outside world of both ad networks, as scripts and tests set it: how often ads fill, how long a
// load takes, how the player treats a shown ad. Also the record of every ad shown, by kind, for the
// life of the process. Process-wide and thread-safe; the networks of each run read it when asked.
#include <array>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/secondary_ad_types.h"

namespace platform {

enum class AdKind {
  interstitial,
  rewarded,
  rewarded_interstitial,
  app_open,
  secondary_interstitial,
  secondary_rewarded
};
inline constexpr std::size_t kAdKinds = 6;

// A full-screen ad a network put on the screen: its kind and the run's real time (seconds) of the show.
// The simulated player sees it whole within that moment; a front end shows it for a while from then.
struct ShownAd {
  AdKind kind;
  double real_time = 0.0;
};

struct AdWorldSettings {
  double primary_fill = 1.0;     // chance that a primary load (ads and banners) fills, 0..1
  double primary_latency = 1.0;  // seconds of real time from a primary load request to its answer
  bool primary_reward = true;  // the player watches rewarded ads to the end (false: skips before the reward)
  bool primary_open = true;    // full-screen ads open when shown (false: they fail to open)
  bool clicks = false;         // the player taps every ad shown (both networks)
  bool primary_response_info = true;  // loaded ads carry response information
  bool primary_null_answer = false;   // a faulty network answers loads with neither an ad nor an error
  bool secondary_init = true;         // the secondary network's initialisation succeeds
  double secondary_fill = 1.0;        // chance that a secondary load fills, 0..1
  ShowCompletionState secondary_result = ShowCompletionState::completed;
  bool callbacks_on_threads = true;  // false: callbacks are delivered on the frame thread
  // Seconds of real time a shown full-screen ad stays on the screen, over everything and taking every
  // tap; 0: the player sees it whole within the moment it is shown.
  double full_screen_seconds = 0.0;
};

class AdWorld {
 public:
  static AdWorld& instance();

  AdWorldSettings settings() const;
  void set_settings(const AdWorldSettings& settings);
  template <class F>
  void change(F&& f) {
    std::lock_guard lock(mutex_);
    f(settings_);
  }

  void record_shown(AdKind kind);
  // Ads of that kind shown since the process started (or the last reset).
  std::size_t shown(AdKind kind) const;

  // Default settings and no ads shown: a fresh process, for tests.
  void reset();

  // "interstitial", "rewarded", "rewarded-interstitial", "app-open", "secondary-interstitial",
  // "secondary-rewarded".
  static const char* name_of(AdKind kind);
  static std::optional<AdKind> parse_kind(std::string_view name);

 private:
  mutable std::mutex mutex_;
  AdWorldSettings settings_;
  std::array<std::size_t, kAdKinds> shown_{};
};

}  // namespace platform
