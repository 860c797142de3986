#pragma once
// The secondary network's presenter: a second long-lived object that shows the secondary interstitial
// (and keeps the next one loaded) when the primary network has none ready, and offers a rewarded show
// and a banner switch for scene buttons. Its log texts also go to OnDebugLog.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/frame_post.h"
#include "game/ads/notification.h"
#include "game/ads/secondary_listener_bridge.h"

namespace platform {
class SecondaryAdNetwork;
}

namespace game {

class SecondaryAdScript : public engine::Component {
 public:
  std::string GAME_ID;
  std::string BANNER_PLACEMENT = "banner";
  std::string VIDEO_PLACEMENT = "Interstitial_Android";
  std::string REWARDED_VIDEO_PLACEMENT = "Rewarded_Android";
  std::string _adUnitId;  // the rewarded placement whose completed show pays
  bool testMode = false;
  bool showBanner = false;
  static Notification<std::string> OnDebugLog;  // every log text of the presenter
  static SecondaryAdScript* Instance;           // registered at its first frame

  void ShowIntertitialSecondary();
  void LoadNonRewardedAd();
  void LoadRewardedAd();
  void ShowRewardedAd();
  void ShowSecondaryRewardedVideo();
  void ToggleBanner();
  void OnGameIDFieldChanged(std::string text);
  void DebugLog(std::string text);

  ~SecondaryAdScript() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  platform::SecondaryAdNetwork& network();
  void take_identifiers();
  // The network's callbacks (frame thread).
  void on_network_event(const SecondaryAdEvent& event);

  engine::FramePost poster_;
  std::shared_ptr<SecondaryListenerBridge> listener_;
};

}  // namespace game
