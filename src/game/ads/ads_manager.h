#pragma once
// The one long-lived ad controller. It starts both ad networks, holds the loaded ad handles and banner
// views, and offers the operations that screens and scene buttons call; apart from app-open ads on a
// return to the foreground it never decides by itself to show an ad. Every network callback arrives on
// a network thread and is handed to the frame thread before it touches a field or a scene object.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "game/ads/ad_placements.h"
#include "game/ads/ads_ids.h"
#include "game/ads/frame_poster.h"
#include "game/ads/notification.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/secondary_ad_listener.h"

namespace platform {
class AdNetworks;
class PrimaryAdNetwork;
class SecondaryAdNetwork;
}  // namespace platform

namespace game {

class SecondaryListenerBridge;

class AdsManager : public engine::Component, public AdController, public platform::SecondaryAdListener {
 public:
  static AdsManager* Instance;  // registered on creation; a later controller replaces it

  std::string primaryAppID;
  std::string primaryBannerID;
  std::string primaryBannerIDsmallnew;
  std::string primaryBigBannerID;
  std::string primaryAdeptiveBannerID;
  std::string primaryIntertestialID;
  std::string primaryIntertestialMmID;
  std::string primaryIntertestialIDForPp;
  std::string primaryIntertestialIDForLs;
  std::string primaryRewadedAdId;
  std::string appOpenId;
  std::string primaryRewardedIntersitialID;
  std::string secondaryGameID;
  std::string InterstialsAdsPlaceMentID;
  std::string RewardedPlacementId;
  std::string _adUnitId;  // the secondary placement whose completed show pays a reward
  bool secondaryTestAds = false;
  bool adsEnabled = false;  // false until the controller is enabled with the configuration asset present
  bool showAppOpen = false;
  std::shared_ptr<platform::BannerView> bannerView;  // plain slot; no operation fills it
  std::shared_ptr<platform::BannerView> adpbannerView;
  std::shared_ptr<platform::BannerView> smallbannerviewnew;
  std::shared_ptr<platform::BannerView> bigbannerview;
  std::shared_ptr<platform::FullScreenAd> interstitial;
  std::shared_ptr<platform::FullScreenAd> interstitialMm;
  std::shared_ptr<platform::FullScreenAd> interstitialLs;
  std::shared_ptr<platform::FullScreenAd> interstitialPp;
  std::shared_ptr<platform::FullScreenAd> primaryRewardVideo;
  engine::SceneObject* Adsfeature = nullptr;  // overlay while an app-open ad is awaited
  engine::SceneObject* Adsreward =
      nullptr;  // overlay while a rewarded or rewarded-interstitial ad is awaited
  const AdsIDS* adsIds = nullptr;
  double TIMEOUT = 4 * 3600.0;   // seconds a loaded app-open ad may be shown
  std::int64_t _expireTime = 0;  // local time (seconds) after which the held app-open ad is not shown
  std::shared_ptr<platform::FullScreenAd> _appOpenAd;
  bool showBannerBackground = false;
  platform::AdPosition smallBanneradPosition = platform::AdPosition::Bottom;
  platform::AdPosition bigBanneradPosition = platform::AdPosition::BottomLeft;
  platform::AdPosition adeptiveBanneradPosition = platform::AdPosition::Bottom;
  std::shared_ptr<platform::FullScreenAd> _rewardedInterstitialAd;
  engine::SceneObject* rewardedInterstitalScreen = nullptr;
  engine::SceneObject* coinsPanel = nullptr;
  engine::SceneObject* coinsAnim = nullptr;
  Notification<> OnUserEarnedReward;  // raised when the primary rewarded ad grants its reward
  engine::SceneObject* loadingWithBigBanner = nullptr;

  // --- interstitials (the show rule: a wait of 0.2 s real time, then the slot or the secondary network) ---
  void ShowInterstialAds() override;
  void ShowInterstialAdsMm();
  void ShowInterstialAdsLs();
  void ShowInterstialAdsPp();
  void interForTut();
  void MainPrimary();
  void MainPrimaryMm();
  void MainPrimaryLs();
  void MainPrimaryPp();
  void RequestInterstitial();
  void RequestInterstitialMm();
  void RequestInterstitialLs();
  void RequestInterstitialPp();
  void ShowIntertitialSecondary();

  // --- rewarded ---
  void ShowRewardedAds() override;
  void ShowPrimaryRewardAds();
  void ShowSecondaryRewardedVideo();
  void RequestRewardedVideo();

  // --- rewarded interstitial and its payout ---
  void ShowRewardIntersitial() override;
  void ShowRewardIntersitialAd();
  void LoadAdRI();
  void DestroyAd();
  void GrantReward();
  void TurnOff();
  void TurnOffCoinsPanel();

  // --- app-open ---
  void ShowAppOpen();
  void ShowAdIfAvailable() override;
  void LoadAd() override;
  void AppOpenDestroyAd();
  void OnAppStateChanged(platform::AppState state);

  // --- banners ---
  void TopAdeptiveBanner() override;
  void RequestAdeptiveBanner();
  void RequestBigBanner();
  void RequestTopBannerPrimarysmallnew();
  void TopBannerPrimary();
  void ShowBigBanner() override;
  void Show_Big_Banner();
  void DestorybIGBanner() override;
  void TopBannerPrimarysmallnew();
  void ShowTopBannerPrimarysmallnew();
  void DestoryBannersmallnew();
  void DestoryadpBanner();
  void DestorySmallBanner();
  void DestoryBanner();
  void DestroyBannerSecondary();
  void ListenToAdEventsAdaptive();
  void ListenToAdEventsBigBanner();
  void ListenToAdEventsSmallBannerNew();

  void ActivateLoading();

  // --- the secondary network's listener callbacks (frame thread) ---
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

  // The log texts of one full-screen kind (defined with the controller's code).
  struct FullScreenTexts;

  // Whether a handle can be shown now: held, and the network says yes.
  static bool ready(const std::shared_ptr<platform::FullScreenAd>& ad) { return ad && ad->can_show(); }

  // A run that ends without hooks still leaves no registration behind.
  ~AdsManager() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void on_enable() override;
  void start() override;
  void on_destroy() override;

 private:
  enum class Slot { main, Mm, Ls, Pp };

  platform::PrimaryAdNetwork& primary();
  platform::SecondaryAdNetwork& secondary();
  std::shared_ptr<platform::FullScreenAd>& slot(Slot s);
  const std::string& unit_of(Slot s) const;

  void show_interstitial(Slot s);
  void direct_show(Slot s);
  void request_interstitial(Slot s);
  void on_interstitial_closed(Slot s);
  engine::Task show_after_wait(Slot s);
  engine::Task secondary_interstitial_after_wait();
  engine::Task rewarded_sequence();
  engine::Task rewarded_interstitial_sequence();
  engine::Task app_open_sequence();
  engine::Task loading_overlay();

  // The shared load-and-listen pattern of the full-screen kinds.
  template <class OnLoaded>
  void load_full_screen(platform::AdFormat format, const std::string& unit, const FullScreenTexts& texts,
                        OnLoaded on_loaded);
  void listen(platform::FullScreenAd& ad, const FullScreenTexts& texts, void (AdsManager::*on_closed)(),
              void (AdsManager::*on_failed)());
  void listen_banner(platform::BannerView& view, bool adaptive, bool hide_when_loaded);
  void replace_banner(std::shared_ptr<platform::BannerView>& slot, const std::string& unit,
                      platform::AdSize size, platform::AdPosition position);

  // Closed handlers of the slots.
  void main_closed();
  void mm_closed();
  void ls_closed();
  void pp_closed();
  void rewarded_interstitial_panel_closed();
  void app_open_closed();
  void subscribe_app_state();

  FramePoster poster_;
  std::shared_ptr<SecondaryListenerBridge> listener_;
  int app_state_subscription_ = 0;
};

}  // namespace game
