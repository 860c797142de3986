#pragma once
// How screens reach the long-lived ad controller and the remote switches that gate its placements.
// The controller lives outside every scene and may be absent: each call is then skipped. A remote
// switch reads false until the remote values have been fetched and activated.
#include <string>

namespace engine {
class Log;
}

namespace game {

// What screens ask of the ad controller; the controller registers itself while it lives.
class AdController {
 public:
  virtual ~AdController() = default;
  virtual void ShowInterstialAds() = 0;
};

class AdPlacements {
 public:
  static AdController* controller;  // nullptr while no ad controller exists

  // An interstitial when the controller exists (fire and forget).
  static void ShowInterstialAds();
  // The remote switch of a placement, read as a boolean now; anything that is not a boolean is off.
  static bool remote_switch(const std::string& key);
  // The remote-gated interstitial: when the switch is on, log "Remote Ads" and show one.
  static void remote_gated_interstitial(engine::Log& log, const std::string& key);
};

}  // namespace game
