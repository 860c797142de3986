#pragma once
// How screens reach the long-lived ad controller and the remote switches that gate its placements.
// The controller lives outside every scene and may be absent: screens then talk to one that does nothing. A
// remote switch reads false until the remote values have been fetched and activated.
#include <string>

namespace engine {
class Log;
}

namespace game {

// What screens ask of the ad controller; the controller registers itself while it lives.
// Every operation is fire and forget: the caller's screen change never waits for an ad.
class AdController {
 public:
  virtual ~AdController() = default;
  virtual void ShowInterstialAds() = 0;
  // A rewarded ad; it pays the reward kind the offering screen chose beforehand.
  virtual void ShowRewardedAds() = 0;
  virtual void ShowRewardIntersitial() = 0;
  // A fresh adaptive banner in place of the current one.
  virtual void TopAdeptiveBanner() = 0;
  virtual void ShowBigBanner() = 0;
  virtual void DestorybIGBanner() = 0;
  // The app-open ad: preload it, and show the preloaded one.
  virtual void LoadAd() = 0;
  virtual void ShowAdIfAvailable() = 0;
};

class AdPlacements {
 public:
  static AdController* registered;  // nullptr while no ad controller exists

  // The registered controller, or one that skips every call while none exists.
  static AdController& controller();

  // The remote switch of a placement, read as a boolean now; anything that is not a boolean is off.
  static bool remote_switch(const std::string& key);
  // The remote-gated interstitial: when the switch is on, log "Remote Ads" and show one.
  static void remote_gated_interstitial(engine::Log& log, const std::string& key);
};

}  // namespace game
