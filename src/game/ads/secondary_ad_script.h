#pragma once
// The secondary network's presenter: a second long-lived object that shows the secondary interstitial
// (and keeps the next one loaded) when the primary network has none ready, and offers a rewarded show
// and a banner switch for scene buttons. Its log texts also go to OnDebugLog.
#include <memory>
#include <string>

#include "engine/component.h"
#include "game/ads/frame_poster.h"
#include "game/ads/notification.h"
#include "platform/ads/secondary_ad_listener.h"

namespace platform {
class SecondaryAdNetwork;
}

namespace game {

class SecondaryListenerBridge;

class SecondaryAdScript : public engine::Component, public platform::SecondaryAdListener {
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

  // The network's callbacks (frame thread).
  void OnInitializationComplete() override;
  void OnInitializationFailed(platform::SecondaryInitError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, platform::SecondaryLoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placement, platform::SecondaryShowError error,
                     const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, platform::ShowCompletionState state) override;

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

  FramePoster poster_;
  std::shared_ptr<SecondaryListenerBridge> listener_;
};

}  // namespace game
