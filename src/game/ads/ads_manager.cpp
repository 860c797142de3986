/*
 * Drives both ad networks from one component and forwards most operations to the part that does
 * the work. awake() registers the controller and loads the configuration, on_enable() copies the
 * identifiers and starts the networks, and start() makes the first requests, so each step relies
 * on fields set by the one before. Delayed shows run as coroutines from waits_, which call back
 * into the public operations here and look at the handles held in this object's fields.
 */
#include "game/ads/ads_manager.h"

#include "engine/engine.h"
#include "game/ads/ads_manager_bindings.h"
#include "platform/ads/ad_networks.h"

namespace game {

using Slot = FullScreenSlots::Slot;

AdsManager* AdsManager::Instance = nullptr;

// ---------------------------------------------------------------------------------------------------
// Creation and start-up
// ---------------------------------------------------------------------------------------------------

void AdsManager::awake() {
  Instance = this;
  AdPlacements::registered = this;
  // Bound before on_enable() starts a network, because network callbacks reach the frame thread
  // through poster_.
  poster_.bind(engine().main_thread());
  secondary_.bind();
  // Without the asset this is nullptr, adsEnabled keeps its default of false, and on_enable() and
  // start() return early.
  adsIds = AdsIDS::Load(engine().resources());
  game_object().dont_destroy_on_load();
}

void AdsManager::on_enable() {
  if (adsIds) take_identifiers(*adsIds);
  if (!adsEnabled) return;
  // The callback is empty because nothing waits for this start; start() asks again with a real
  // callback when app-open ads are wanted.
  platform::AdNetworks::of(engine()).primary().start([](platform::InitializationStatus) {});
  secondary_.initialize();
}

void AdsManager::take_identifiers(const AdsIDS& a) {
  if (a.TestAds) {
    primaryAppID = a.testAppID;
    // Under test ads the four banner identifiers share one unit and the four interstitial slots
    // another, so an identifier does not tell which slot an ad belongs to.
    primaryBannerID = primaryBannerIDsmallnew = primaryBigBannerID = primaryAdeptiveBannerID = a.testBannerID;
    primaryIntertestialID = primaryIntertestialMmID = primaryIntertestialIDForPp =
        primaryIntertestialIDForLs = a.testInterstitialID;
    primaryRewadedAdId = a.testRewardedID;
    appOpenId = a.testAppOpenID;
    primaryRewardedIntersitialID = a.testRewardedInterstitialID;
  } else {
    primaryAppID = a.primaryAppID;
    primaryBannerID = a.primaryBannerID;
    primaryBannerIDsmallnew = a.primaryBannerIDsmallnew;
    primaryBigBannerID = a.primaryBigBannerID;
    primaryAdeptiveBannerID = a.primaryAdeptiveBannerID;
    primaryIntertestialID = a.primaryIntertestialID;
    primaryIntertestialMmID = a.primaryIntertestialMmID;
    primaryIntertestialIDForPp = a.primaryIntertestialIDForPp;
    primaryIntertestialIDForLs = a.primaryIntertestialIDForLs;
    primaryRewadedAdId = a.primaryRewadedAdId;
    appOpenId = a.appOpenID;
    primaryRewardedIntersitialID = a.primaryRewardedIntersitialID;
  }
  // Both modes agree from here on: the secondary network keeps its own identifiers and is told
  // about testing by a flag instead.
  secondaryGameID = a.secondaryGameID;
  InterstialsAdsPlaceMentID = a.InterstialPlaceMentID;
  RewardedPlacementId = a.RewardedPlacementId;
  // The rewarded placement is also the one whose completed show pays, so both fields take the same
  // value.
  _adUnitId = a.RewardedPlacementId;
  secondaryTestAds = a.TestAds;
  adsEnabled = true;  // the asset's own adsEnabled is not consulted
  showAppOpen = a.OpenApp;
}

void AdsManager::start() {
  if (!adsEnabled) return;
  RequestInterstitial();
  RequestAdeptiveBanner();
  RequestBigBanner();
  secondary_.load_placements();
  // The subscription is made only once the network reports its start, and wrap() moves that
  // callback to the frame thread before app_open_ is touched.
  if (showAppOpen)
    platform::AdNetworks::of(engine()).primary().start(poster_.wrap<platform::InitializationStatus>(
        [this](platform::InitializationStatus) { app_open_.subscribe(); }));
}

void AdsManager::on_destroy() {
  banners_.destroy_all();
  app_open_.unsubscribe();
  forget_registration();
}

AdsManager::~AdsManager() {
  forget_registration();
}

// Runs twice when on_destroy() is followed by the destructor. The comparisons keep a departing
// controller from clearing the registration of its replacement: if B woke after A, the end of A
// leaves both pointers at B.
void AdsManager::forget_registration() {
  poster_.revoke();
  if (Instance == this) Instance = nullptr;
  if (AdPlacements::registered == this) AdPlacements::registered = nullptr;
}

const engine::ClassInfo& AdsManager::info() {
  return AdsManagerBindings::table();
}

// ---------------------------------------------------------------------------------------------------
// Interstitials
// ---------------------------------------------------------------------------------------------------

void AdsManager::show_interstitial(Slot s) {
  if (!adsEnabled) return;
  // The network is chosen before the 0.2 second wait. If the Mm slot is not ready but the
  // secondary network is initialised, the secondary interstitial is scheduled; if neither can
  // serve, the call does nothing.
  if (full_screen_.ready(s))
    start_coroutine(waits_.interstitial(s));
  else if (secondary_.initialized())
    start_coroutine(waits_.secondary_interstitial());
}

void AdsManager::ShowInterstialAds() {
  show_interstitial(Slot::main);
}
void AdsManager::ShowInterstialAdsMm() {
  show_interstitial(Slot::Mm);
}
void AdsManager::ShowInterstialAdsLs() {
  show_interstitial(Slot::Ls);
}
void AdsManager::ShowInterstialAdsPp() {
  show_interstitial(Slot::Pp);
}
void AdsManager::interForTut() {
  show_interstitial(Slot::main);
}
// Goes straight to the slot, past the adsEnabled test and the 0.2 second wait of
// ShowInterstialAds(). The same holds for the three variants below.
void AdsManager::MainPrimary() {
  full_screen_.show_now(Slot::main);
}
void AdsManager::MainPrimaryMm() {
  full_screen_.show_now(Slot::Mm);
}
void AdsManager::MainPrimaryLs() {
  full_screen_.show_now(Slot::Ls);
}
void AdsManager::MainPrimaryPp() {
  full_screen_.show_now(Slot::Pp);
}
void AdsManager::RequestInterstitial() {
  full_screen_.request(Slot::main);
}
void AdsManager::RequestInterstitialMm() {
  full_screen_.request(Slot::Mm);
}
void AdsManager::RequestInterstitialLs() {
  full_screen_.request(Slot::Ls);
}
void AdsManager::RequestInterstitialPp() {
  full_screen_.request(Slot::Pp);
}

void AdsManager::ShowIntertitialSecondary() {
  if (!adsEnabled || !secondary_.initialized()) return;
  start_coroutine(waits_.secondary_interstitial());
}

// ---------------------------------------------------------------------------------------------------
// Rewarded
// ---------------------------------------------------------------------------------------------------

void AdsManager::ShowRewardedAds() {
  // Tested before the coroutine starts, so that an offline player is not held under the reward
  // overlay for 5 seconds.
  if (!adsEnabled || engine().application().internet_reachability() == engine::Reachability::none) return;
  start_coroutine(waits_.rewarded());
}

void AdsManager::RequestRewardedVideo() {
  full_screen_.request_rewarded();
}

void AdsManager::ShowPrimaryRewardAds() {
  full_screen_.show_rewarded();
}

void AdsManager::ShowSecondaryRewardedVideo() {
  // Tested again because this operation can also be called by name, without passing through
  // ShowRewardedAds().
  if (!adsEnabled) return;
  secondary_.show_rewarded();
}

// ---------------------------------------------------------------------------------------------------
// Rewarded interstitial and its payout
// ---------------------------------------------------------------------------------------------------

void AdsManager::ShowRewardIntersitial() {
  // The coroutine comes back to LoadAdRI() first and, 6 seconds later, to
  // ShowRewardIntersitialAd() if the ad is ready by then.
  start_coroutine(waits_.rewarded_interstitial());
}
void AdsManager::LoadAdRI() {
  full_screen_.load_rewarded_interstitial();
}
void AdsManager::DestroyAd() {
  full_screen_.destroy_rewarded_interstitial();
}
void AdsManager::ShowRewardIntersitialAd() {
  full_screen_.show_rewarded_interstitial();
}
void AdsManager::GrantReward() {
  payouts_.grant();
}
void AdsManager::TurnOff() {
  TurnOffCoinsPanel();
}
void AdsManager::TurnOffCoinsPanel() {
  payouts_.turn_off();
}

// ---------------------------------------------------------------------------------------------------
// App-open
// ---------------------------------------------------------------------------------------------------

void AdsManager::ShowAppOpen() {
  start_coroutine(waits_.app_open());
}
void AdsManager::LoadAd() {
  app_open_.load();
}
void AdsManager::AppOpenDestroyAd() {
  app_open_.destroy();
}
void AdsManager::ShowAdIfAvailable() {
  app_open_.show_if_available();
}
void AdsManager::OnAppStateChanged(platform::AppState state) {
  // A yes starts the whole app-open sequence, so the ad appears after a fresh load and a 7 second
  // wait, not at the moment of the state change.
  if (app_open_.wants_show_on(state)) ShowAppOpen();
}

// ---------------------------------------------------------------------------------------------------
// Banners
// ---------------------------------------------------------------------------------------------------

void AdsManager::RequestAdeptiveBanner() {
  banners_.request_adaptive();
}
void AdsManager::TopAdeptiveBanner() {
  banners_.top_adaptive();
}
void AdsManager::TopBannerPrimary() {
  banners_.top_banner_primary();
}
void AdsManager::RequestBigBanner() {
  banners_.request_big();
}
void AdsManager::RequestTopBannerPrimarysmallnew() {
  banners_.request_small_new();
}
void AdsManager::ListenToAdEventsAdaptive() {
  banners_.listen_adaptive();
}
void AdsManager::ListenToAdEventsBigBanner() {
  banners_.listen_big();
}
void AdsManager::ListenToAdEventsSmallBannerNew() {
  banners_.listen_small_new();
}
void AdsManager::ShowBigBanner() {
  if (bigbannerview) bigbannerview->show();
}
void AdsManager::Show_Big_Banner() {
  ShowBigBanner();
}
void AdsManager::DestorybIGBanner() {
  // Hides the view but keeps it, so a later ShowBigBanner() can bring it back without a new
  // request.
  if (bigbannerview) bigbannerview->hide();
}
void AdsManager::TopBannerPrimarysmallnew() {
  if (smallbannerviewnew) smallbannerviewnew->show();
}
void AdsManager::ShowTopBannerPrimarysmallnew() {
  TopBannerPrimarysmallnew();
}
void AdsManager::DestoryBannersmallnew() {
  if (smallbannerviewnew) smallbannerviewnew->hide();
}
void AdsManager::DestoryadpBanner() {
  // Tears the view down instead of hiding it, unlike the big and small-new banners above.
  if (adpbannerView) adpbannerView->destroy();
}
void AdsManager::DestorySmallBanner() {
  if (bannerView) bannerView->destroy();
}
void AdsManager::DestoryBanner() {
  DestorySmallBanner();
}
void AdsManager::DestroyBannerSecondary() {
  secondary_.hide_banner();
}

void AdsManager::ActivateLoading() {
  start_coroutine(waits_.loading_overlay());
}

}  // namespace game
