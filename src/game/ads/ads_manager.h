#pragma once
// The one long-lived ad controller. It starts both ad networks, holds the loaded ad handles and banner
// views, and offers the operations that screens and scene buttons call; apart from app-open ads on a
// return to the foreground it never decides by itself to show an ad. Every network callback arrives on
// a network thread and is handed to the frame thread before it touches a field or a scene object.
// The fields and operations are the controller's face; each concern's work sits in a part beside it
// (full-screen slots, banners, app-open, the secondary network, the waits, the payouts, the bindings).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/frame_post.h"
#include "engine/scene_object.h"
#include "game/ads/ad_placements.h"
#include "game/ads/ad_waits.h"
#include "game/ads/ads_ids.h"
#include "game/ads/app_open_slot.h"
#include "game/ads/banner_slots.h"
#include "game/ads/full_screen_loader.h"
#include "game/ads/full_screen_slots.h"
#include "game/ads/notification.h"
#include "game/ads/payout_bridge.h"
#include "game/ads/secondary_presenter.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"

namespace game {

class AdsManager : public engine::Component, public AdController {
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

  // Shows or hides an overlay or panel; the builder may have left it out.
  static void set_overlay(engine::SceneObject* overlay, bool active) {
    if (overlay) overlay->set_active(active);
  }

  // Whether a handle can be shown now: held, and the network says yes.
  static bool ready(const std::shared_ptr<platform::FullScreenAd>& ad) { return FullScreenLoader::ready(ad); }

  // The controller's parts, for each other.
  FullScreenSlots& full_screen() { return full_screen_; }
  AppOpenSlot& app_open() { return app_open_; }
  SecondaryPresenter& secondary_presenter() { return secondary_; }
  PayoutBridge& payouts() { return payouts_; }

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
  void take_identifiers(const AdsIDS& ids);
  void show_interstitial(FullScreenSlots::Slot s);
  void forget_registration();

  engine::FramePost poster_;
  FullScreenLoader loader_{*this, poster_};
  FullScreenSlots full_screen_{*this, loader_};
  AppOpenSlot app_open_{*this, loader_, poster_};
  BannerSlots banners_{*this, poster_};
  SecondaryPresenter secondary_{*this, poster_};
  PayoutBridge payouts_{*this, poster_};
  AdWaits waits_{*this};
};

}  // namespace game
