#include "game/ads/ads_manager.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/local_clock.h"
#include "engine/preference_store.h"
#include "game/ads/reward_manager.h"
#include "game/ads/secondary_ad_script.h"
#include "game/ads/secondary_listener_bridge.h"
#include "game/state/pref_keys.h"
#include "platform/ads/ad_networks.h"

namespace game {

using platform::AdFormat;
using platform::AdPosition;
using platform::AdSize;
using platform::BannerView;
using platform::FullScreenAd;

AdsManager* AdsManager::Instance = nullptr;

// The log texts of one full-screen kind; a text marked "followed by" gets the value appended as is.
struct AdsManager::FullScreenTexts {
  const char* load_failed;  // error level, followed by the error's text
  const char* null_answer;  // error level
  const char* loaded;       // followed by the response information's text
  const char* paid;         // followed by "{amount} {currency}."
  const char* impression;
  const char* clicked;
  const char* opened;
  const char* closed;       // nullptr: the close writes nothing
  const char* failed_open;  // error level, followed by the error's text
};

namespace {

constexpr AdsManager::FullScreenTexts kInterstitial{
    "Interstitial ad failed to load an ad with error : ",
    "Unexpected error: Interstitial load event fired with null ad and null error.",
    "Interstitial ad loaded with response : ",
    "Interstitial ad paid ",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : "};

// Slots Mm, Ls and Pp log everything but their close.
constexpr AdsManager::FullScreenTexts kOtherInterstitial{
    kInterstitial.load_failed, kInterstitial.null_answer, kInterstitial.loaded, kInterstitial.paid,
    kInterstitial.impression,  kInterstitial.clicked,     kInterstitial.opened, nullptr,
    kInterstitial.failed_open};

constexpr AdsManager::FullScreenTexts kRewarded{
    "Rewarded ad failed to load an ad with error : ",
    "Unexpected error: Rewarded load event fired with null ad and null error.",
    "Rewarded ad loaded with response : ",
    "Rewarded ad paid ",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : "};

constexpr AdsManager::FullScreenTexts kRewardedInterstitial{
    "Rewarded interstitial ad failed to load an ad with error : ",
    "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
    "Rewarded interstitial ad loaded with response : ",
    "Rewarded interstitial ad paid ",
    "Rewarded interstitial ad recorded an impression.",
    "Rewarded interstitial ad was clicked.",
    "Rewarded interstitial ad full screen content opened.",
    "Rewarded interstitial ad full screen content closed.",
    "Rewarded interstitial ad failed to open full screen content with error : "};

constexpr AdsManager::FullScreenTexts kAppOpen{
    "App open ad failed to load an ad with error : ",
    "Unexpected error: App open ad load event fired with  null ad and null error.",
    "App open ad loaded with response : ",
    "App open ad paid ",
    "App open ad recorded an impression.",
    "App open ad was clicked.",
    "App open ad full screen content opened.",
    "App open ad full screen content closed.",
    "App open ad failed to open full screen content with error : "};

struct BannerTexts {
  const char* loaded;
  const char* load_failed;
  const char* paid;
  const char* impression;
  const char* clicked;
  const char* opened;
  const char* closed;
};

constexpr BannerTexts kAdaptiveBanner{"Adeptive Banner view loaded an ad with response : ",
                                      "Adeptive Banner view failed to load an ad with error : ",
                                      "Adeptive Banner view paid ",
                                      "Adeptive Banner view recorded an impression.",
                                      "Adeptive Banner view was clicked.",
                                      "Adeptive Banner view full screen content opened.",
                                      "Adeptive Banner view full screen content closed."};

constexpr BannerTexts kBanner{"Banner view loaded an ad with response : ",
                              "Banner view failed to load an ad with error : ",
                              "Banner view paid ",
                              "Banner view recorded an impression.",
                              "Banner view was clicked.",
                              "Banner view full screen content opened.",
                              "Banner view full screen content closed."};

// Real-time waits in front of the shows and after them.
constexpr double kInterstitialDelay = 0.2;
constexpr double kRewardedWait = 5.0;
constexpr double kRewardedInterstitialWait = 6.0;
constexpr double kAppOpenWait = 7.0;
constexpr double kOverlayLinger = 0.05;
constexpr double kLoadingOverlay = 6.0;
// Game-time delays of the rewarded interstitial's panels.
constexpr double kGrantDelay = 0.5;
constexpr double kTurnOffAfterGrant = 1.5;
constexpr double kTurnOffNotReady = 1.0;
constexpr double kTurnOffNoFill = 0.8;
constexpr std::int32_t kRewardedInterstitialCoins = 1500;

// A reward amount as the network's text form writes it: "10", "2.5".
std::string amount_text(double amount) {
  if (std::floor(amount) == amount && std::fabs(amount) < 1e15)
    return std::to_string(static_cast<long long>(amount));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", amount);
  return buf;
}

std::string paid_text(const char* prefix, const platform::AdValue& v) {
  return prefix + std::to_string(v.value_micros) + " " + v.currency_code + ".";
}

template <class T>
std::string text_of(const std::optional<T>& x) {
  return x ? x->to_string() : std::string();
}

void set_active(engine::SceneObject* o, bool active) {
  if (o) o->set_active(active);
}

std::string handle_state(const std::shared_ptr<FullScreenAd>& ad) {
  return ad ? ad->state_name() : "none";
}
std::string view_state(const std::shared_ptr<BannerView>& view) {
  return view ? view->state_name() : "none";
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Creation and start-up
// ---------------------------------------------------------------------------------------------------

void AdsManager::awake() {
  Instance = this;
  AdPlacements::controller = this;
  poster_.bind(engine().main_thread());
  listener_ = std::make_shared<SecondaryListenerBridge>(*this, poster_);
  adsIds = AdsIDS::Load(engine().resources());
  game_object().dont_destroy_on_load();
}

void AdsManager::on_enable() {
  if (adsIds) {
    const AdsIDS& a = *adsIds;
    if (a.TestAds) {
      primaryAppID = a.testAppID;
      primaryBannerID = primaryBannerIDsmallnew = primaryBigBannerID = primaryAdeptiveBannerID =
          a.testBannerID;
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
    secondaryGameID = a.secondaryGameID;
    InterstialsAdsPlaceMentID = a.InterstialPlaceMentID;
    RewardedPlacementId = a.RewardedPlacementId;
    _adUnitId = a.RewardedPlacementId;
    secondaryTestAds = a.TestAds;
    adsEnabled = true;  // the asset's own adsEnabled is not consulted
    showAppOpen = a.OpenApp;
  }
  if (!adsEnabled) return;
  primary().start([](platform::InitializationStatus) {});
  platform::MetaData consent{"gdpr", {}};
  consent.Set("consent", "true");
  secondary().SetMetaData(consent);
  secondary().Initialize(secondaryGameID, secondaryTestAds, listener_);
}

void AdsManager::start() {
  if (!adsEnabled) return;
  RequestInterstitial();
  RequestAdeptiveBanner();
  RequestBigBanner();
  secondary().Load(InterstialsAdsPlaceMentID, listener_);
  secondary().Load(RewardedPlacementId, listener_);
  if (showAppOpen)
    primary().start(poster_.wrap<platform::InitializationStatus>(
        [this](platform::InitializationStatus) { subscribe_app_state(); }));
}

void AdsManager::subscribe_app_state() {
  if (app_state_subscription_) return;
  app_state_subscription_ = primary().subscribe_app_state(
      poster_.wrap<platform::AppState>([this](platform::AppState state) { OnAppStateChanged(state); }));
}

void AdsManager::on_destroy() {
  for (auto* view : {&adpbannerView, &bigbannerview, &smallbannerviewnew})
    if (*view) (*view)->destroy();
  // The notification would otherwise outlive the controller it calls.
  if (app_state_subscription_ && platform::AdNetworks::instance)
    platform::AdNetworks::instance->primary().unsubscribe_app_state(app_state_subscription_);
  app_state_subscription_ = 0;
  poster_.revoke();
  if (Instance == this) Instance = nullptr;
  if (AdPlacements::controller == this) AdPlacements::controller = nullptr;
}

AdsManager::~AdsManager() {
  poster_.revoke();
  if (Instance == this) Instance = nullptr;
  if (AdPlacements::controller == this) AdPlacements::controller = nullptr;
}

platform::PrimaryAdNetwork& AdsManager::primary() {
  return platform::AdNetworks::of(engine()).primary();
}
platform::SecondaryAdNetwork& AdsManager::secondary() {
  return platform::AdNetworks::of(engine()).secondary();
}

// ---------------------------------------------------------------------------------------------------
// The shared load-and-listen pattern
// ---------------------------------------------------------------------------------------------------

template <class OnLoaded>
void AdsManager::load_full_screen(AdFormat format, const std::string& unit, const FullScreenTexts& texts,
                                  OnLoaded on_loaded) {
  const FullScreenTexts* t = &texts;
  primary().load(
      format, unit, {},
      poster_.wrap<std::shared_ptr<FullScreenAd>, std::optional<platform::LoadAdError>>(
          [this, t, on_loaded](std::shared_ptr<FullScreenAd> ad, std::optional<platform::LoadAdError> error) {
            auto& log = engine().log();
            if (error) {
              log.error(t->load_failed + error->to_string());
              return;
            }
            if (!ad) {
              log.error(t->null_answer);
              return;
            }
            log.info(t->loaded + text_of(ad->response_info()));
            on_loaded(ad);
          }));
}

void AdsManager::listen(FullScreenAd& ad, const FullScreenTexts& texts, void (AdsManager::*on_closed)(),
                        void (AdsManager::*on_failed)()) {
  const FullScreenTexts* t = &texts;
  FullScreenAd::Events events;
  events.paid = poster_.wrap<platform::AdValue>(
      [this, t](const platform::AdValue& v) { engine().log().info(paid_text(t->paid, v)); });
  events.impression_recorded = poster_.wrap<>([this, t] { engine().log().info(t->impression); });
  events.clicked = poster_.wrap<>([this, t] { engine().log().info(t->clicked); });
  events.opened = poster_.wrap<>([this, t] { engine().log().info(t->opened); });
  events.closed = poster_.wrap<>([this, t, on_closed] {
    if (t->closed) engine().log().info(t->closed);
    if (on_closed) (this->*on_closed)();
  });
  events.failed_to_open = poster_.wrap<std::optional<platform::AdError>>(
      [this, t, on_failed](const std::optional<platform::AdError>& e) {
        engine().log().error(t->failed_open + text_of(e));
        if (on_failed) (this->*on_failed)();
      });
  ad.set_events(std::move(events));
}

// ---------------------------------------------------------------------------------------------------
// Interstitials
// ---------------------------------------------------------------------------------------------------

std::shared_ptr<FullScreenAd>& AdsManager::slot(Slot s) {
  switch (s) {
    case Slot::Mm:
      return interstitialMm;
    case Slot::Ls:
      return interstitialLs;
    case Slot::Pp:
      return interstitialPp;
    case Slot::main:
      break;
  }
  return interstitial;
}

const std::string& AdsManager::unit_of(Slot s) const {
  switch (s) {
    case Slot::Mm:
      return primaryIntertestialMmID;
    case Slot::Ls:
      return primaryIntertestialIDForLs;
    case Slot::Pp:
      return primaryIntertestialIDForPp;
    case Slot::main:
      break;
  }
  return primaryIntertestialID;
}

void AdsManager::show_interstitial(Slot s) {
  if (!adsEnabled) return;
  if (ready(slot(s)))
    start_coroutine(show_after_wait(s));
  else if (secondary().IsInitialized())
    start_coroutine(secondary_interstitial_after_wait());
}

engine::Task AdsManager::show_after_wait(Slot s) {
  co_await engine::wait_realtime(kInterstitialDelay);
  direct_show(s);  // checks again: the slot may have stopped being ready meanwhile
}

engine::Task AdsManager::secondary_interstitial_after_wait() {
  co_await engine::wait_realtime(kInterstitialDelay);
  if (SecondaryAdScript::Instance) SecondaryAdScript::Instance->ShowIntertitialSecondary();
}

void AdsManager::direct_show(Slot s) {
  if (!adsEnabled) return;
  if (ready(slot(s))) slot(s)->show();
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
void AdsManager::MainPrimary() {
  direct_show(Slot::main);
}
void AdsManager::MainPrimaryMm() {
  direct_show(Slot::Mm);
}
void AdsManager::MainPrimaryLs() {
  direct_show(Slot::Ls);
}
void AdsManager::MainPrimaryPp() {
  direct_show(Slot::Pp);
}

void AdsManager::request_interstitial(Slot s) {
  if (!adsEnabled) return;
  // The slot keeps its old handle until a new one arrives.
  load_full_screen(AdFormat::interstitial, unit_of(s), s == Slot::main ? kInterstitial : kOtherInterstitial,
                   [this, s](const std::shared_ptr<FullScreenAd>& ad) {
                     slot(s) = ad;
                     void (AdsManager::*closed)() = &AdsManager::main_closed;
                     if (s == Slot::Mm) closed = &AdsManager::mm_closed;
                     if (s == Slot::Ls) closed = &AdsManager::ls_closed;
                     if (s == Slot::Pp) closed = &AdsManager::pp_closed;
                     listen(*ad, s == Slot::main ? kInterstitial : kOtherInterstitial, closed, nullptr);
                   });
}

void AdsManager::RequestInterstitial() {
  request_interstitial(Slot::main);
}
void AdsManager::RequestInterstitialMm() {
  request_interstitial(Slot::Mm);
}
void AdsManager::RequestInterstitialLs() {
  request_interstitial(Slot::Ls);
}
void AdsManager::RequestInterstitialPp() {
  request_interstitial(Slot::Pp);
}

void AdsManager::main_closed() {
  if (!adsIds || !adsIds->primarySingelInterstialRequest) RequestInterstitial();
}
void AdsManager::mm_closed() {
  RequestInterstitialMm();
}
void AdsManager::ls_closed() {
  RequestInterstitialLs();
}
void AdsManager::pp_closed() {
  RequestInterstitialPp();
}

void AdsManager::ShowIntertitialSecondary() {
  if (!adsEnabled || !secondary().IsInitialized()) return;
  start_coroutine(secondary_interstitial_after_wait());
}

// ---------------------------------------------------------------------------------------------------
// Rewarded
// ---------------------------------------------------------------------------------------------------

void AdsManager::ShowRewardedAds() {
  if (!adsEnabled || engine().application().internet_reachability() == engine::Reachability::none) return;
  start_coroutine(rewarded_sequence());
}

engine::Task AdsManager::rewarded_sequence() {
  RequestRewardedVideo();
  set_active(Adsreward, true);
  co_await engine::wait_realtime(kRewardedWait);
  if (ready(primaryRewardVideo))
    ShowPrimaryRewardAds();
  else
    ShowSecondaryRewardedVideo();
  co_await engine::wait_realtime(kOverlayLinger);
  set_active(Adsreward, false);
}

void AdsManager::RequestRewardedVideo() {
  if (!adsEnabled) return;
  load_full_screen(AdFormat::rewarded, primaryRewadedAdId, kRewarded,
                   [this](const std::shared_ptr<FullScreenAd>& ad) {
                     primaryRewardVideo = ad;
                     listen(*ad, kRewarded, nullptr, nullptr);
                   });
}

void AdsManager::ShowPrimaryRewardAds() {
  if (!adsEnabled || !ready(primaryRewardVideo)) return;
  primaryRewardVideo->show(poster_.wrap<platform::Reward>([this](const platform::Reward& reward) {
    engine().log().info("Rewarded ad granted a reward: " + amount_text(reward.amount) + " " + reward.type);
    OnUserEarnedReward.raise();
  }));
}

void AdsManager::ShowSecondaryRewardedVideo() {
  if (!adsEnabled) return;
  secondary().Show(RewardedPlacementId, listener_);
}

// ---------------------------------------------------------------------------------------------------
// Rewarded interstitial and its payout
// ---------------------------------------------------------------------------------------------------

void AdsManager::ShowRewardIntersitial() {
  start_coroutine(rewarded_interstitial_sequence());
}

engine::Task AdsManager::rewarded_interstitial_sequence() {
  LoadAdRI();
  set_active(Adsreward, true);
  co_await engine::wait_realtime(kRewardedInterstitialWait);
  if (ready(_rewardedInterstitialAd))
    ShowRewardIntersitialAd();
  else
    invoke("TurnOff", kTurnOffNoFill);
  co_await engine::wait_realtime(kOverlayLinger);
  set_active(Adsreward, false);
}

void AdsManager::LoadAdRI() {
  if (_rewardedInterstitialAd) DestroyAd();
  engine().log().info("Loading rewarded interstitial ad.");
  load_full_screen(AdFormat::rewarded_interstitial, primaryRewardedIntersitialID, kRewardedInterstitial,
                   [this](const std::shared_ptr<FullScreenAd>& ad) {
                     _rewardedInterstitialAd = ad;
                     listen(*ad, kRewardedInterstitial, &AdsManager::rewarded_interstitial_panel_closed,
                            &AdsManager::rewarded_interstitial_panel_closed);
                   });
}

void AdsManager::rewarded_interstitial_panel_closed() {
  set_active(rewardedInterstitalScreen, false);
}

void AdsManager::DestroyAd() {
  if (!_rewardedInterstitialAd) return;
  engine().log().info("Destroying rewarded interstitial ad.");
  _rewardedInterstitialAd->destroy();
  _rewardedInterstitialAd.reset();
}

void AdsManager::ShowRewardIntersitialAd() {
  if (ready(_rewardedInterstitialAd)) {
    _rewardedInterstitialAd->show(poster_.wrap<platform::Reward>(
        [this](const platform::Reward&) { invoke("GrantReward", kGrantDelay); }));
    return;
  }
  invoke("TurnOff", kTurnOffNotReady);
  engine().log().error("Rewarded interstitial ad is not ready yet.");
}

void AdsManager::GrantReward() {
  set_active(coinsPanel, true);
  set_active(coinsAnim, true);
  // Paid into the balance the game shows and spends, not into a counter nothing reads.
  auto& prefs = engine().prefs();
  prefs.set_int(keys::Cash, prefs.get_int(keys::Cash) + kRewardedInterstitialCoins);
  set_active(rewardedInterstitalScreen, false);
  invoke("TurnOff", kTurnOffAfterGrant);
}

void AdsManager::TurnOff() {
  TurnOffCoinsPanel();
}

void AdsManager::TurnOffCoinsPanel() {
  set_active(coinsPanel, false);
  set_active(coinsAnim, false);
  set_active(rewardedInterstitalScreen, false);
  set_active(Adsreward, false);
}

// ---------------------------------------------------------------------------------------------------
// App-open
// ---------------------------------------------------------------------------------------------------

void AdsManager::ShowAppOpen() {
  start_coroutine(app_open_sequence());
}

engine::Task AdsManager::app_open_sequence() {
  LoadAd();
  set_active(Adsfeature, true);
  co_await engine::wait_realtime(kAppOpenWait);
  if (ready(_appOpenAd) && engine().application().clock().now() < _expireTime) ShowAdIfAvailable();
  co_await engine::wait_realtime(kOverlayLinger);
  set_active(Adsfeature, false);
}

void AdsManager::LoadAd() {
  if (_appOpenAd) AppOpenDestroyAd();
  load_full_screen(AdFormat::app_open, appOpenId, kAppOpen, [this](const std::shared_ptr<FullScreenAd>& ad) {
    _appOpenAd = ad;
    _expireTime = engine().application().clock().now() + static_cast<std::int64_t>(TIMEOUT);
    listen(*ad, kAppOpen, &AdsManager::app_open_closed, nullptr);
  });
}

void AdsManager::app_open_closed() {
  LoadAd();
}

void AdsManager::AppOpenDestroyAd() {
  if (!_appOpenAd) return;
  engine().log().info("Destroying app open ad.");
  _appOpenAd->destroy();
  _appOpenAd.reset();
}

void AdsManager::ShowAdIfAvailable() {
  if (ready(_appOpenAd) && engine().application().clock().now() < _expireTime) {
    engine().log().info("Showing app open ad.");
    _appOpenAd->show();
    return;
  }
  engine().log().error("App open ad is not ready yet.");
}

void AdsManager::OnAppStateChanged(platform::AppState state) {
  if (state != platform::AppState::Foreground) return;
  if (engine().application().internet_reachability() == engine::Reachability::none) return;
  const std::string& scene = engine().active_scene_name();
  if (scene == "AdsInitialization" || scene == "Splash") return;
  ShowAppOpen();
}

// ---------------------------------------------------------------------------------------------------
// Banners
// ---------------------------------------------------------------------------------------------------

void AdsManager::replace_banner(std::shared_ptr<BannerView>& view, const std::string& unit, AdSize size,
                                AdPosition position) {
  // A view replaced without being destroyed would stay on screen with no slot left to hide it.
  if (view) view->destroy();
  view = primary().create_banner(unit, size, position);
}

void AdsManager::listen_banner(BannerView& view, bool adaptive, bool hide_when_loaded) {
  const BannerTexts* t = adaptive ? &kAdaptiveBanner : &kBanner;
  std::weak_ptr<BannerView> weak;
  for (auto* s : {&adpbannerView, &bigbannerview, &smallbannerviewnew})
    if (s->get() == &view) weak = *s;
  BannerView::Events events;
  events.loaded = poster_.wrap<>([this, t, weak, hide_when_loaded] {
    auto v = weak.lock();
    if (hide_when_loaded && v) v->hide();
    engine().log().info(t->loaded + (v ? text_of(v->response_info()) : std::string()));
  });
  events.load_failed = poster_.wrap<platform::LoadAdError>(
      [this, t](const platform::LoadAdError& e) { engine().log().error(t->load_failed + e.to_string()); });
  events.paid = poster_.wrap<platform::AdValue>(
      [this, t](const platform::AdValue& v) { engine().log().info(paid_text(t->paid, v)); });
  events.impression_recorded = poster_.wrap<>([this, t] { engine().log().info(t->impression); });
  events.clicked = poster_.wrap<>([this, t] { engine().log().info(t->clicked); });
  events.opened = poster_.wrap<>([this, t] { engine().log().info(t->opened); });
  events.closed = poster_.wrap<>([this, t] { engine().log().info(t->closed); });
  view.set_events(std::move(events));
}

void AdsManager::RequestAdeptiveBanner() {
  if (adpbannerView) adpbannerView->destroy();
  std::string unit;
  if (adsIds) unit = adsIds->TestAds ? adsIds->testBannerID : adsIds->primaryAdeptiveBannerID;
  adpbannerView =
      primary().create_banner(unit, primary().full_width_adaptive_size(), adeptiveBanneradPosition);
  ListenToAdEventsAdaptive();
  adpbannerView->load({});
}

void AdsManager::TopAdeptiveBanner() {
  if (!adsEnabled) return;
  if (adpbannerView) adpbannerView->destroy();
  RequestAdeptiveBanner();
}

void AdsManager::TopBannerPrimary() {
  if (!adsEnabled) return;
  replace_banner(adpbannerView, primaryBannerID, AdSize::banner(), AdPosition::TopRight);
  ListenToAdEventsAdaptive();
  adpbannerView->load({});
}

void AdsManager::RequestBigBanner() {
  if (!adsEnabled) return;
  replace_banner(bigbannerview, primaryBigBannerID, AdSize::medium_rectangle(), AdPosition::BottomLeft);
  ListenToAdEventsBigBanner();
  bigbannerview->load({});
}

void AdsManager::RequestTopBannerPrimarysmallnew() {
  if (!adsEnabled) return;
  replace_banner(smallbannerviewnew, primaryBannerIDsmallnew, AdSize::banner(), AdPosition::Bottom);
  ListenToAdEventsSmallBannerNew();
  smallbannerviewnew->load({});
}

void AdsManager::ListenToAdEventsAdaptive() {
  if (adpbannerView) listen_banner(*adpbannerView, true, false);
}
void AdsManager::ListenToAdEventsBigBanner() {
  if (bigbannerview) listen_banner(*bigbannerview, false, true);
}
void AdsManager::ListenToAdEventsSmallBannerNew() {
  if (smallbannerviewnew) listen_banner(*smallbannerviewnew, false, true);
}

void AdsManager::ShowBigBanner() {
  if (bigbannerview) bigbannerview->show();
}
void AdsManager::Show_Big_Banner() {
  ShowBigBanner();
}
void AdsManager::DestorybIGBanner() {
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
  if (adpbannerView) adpbannerView->destroy();
}
void AdsManager::DestorySmallBanner() {
  if (bannerView) bannerView->destroy();
}
void AdsManager::DestoryBanner() {
  DestorySmallBanner();
}

void AdsManager::DestroyBannerSecondary() {
  if (secondary().BannerIsLoaded()) secondary().HideBanner();
}

void AdsManager::ActivateLoading() {
  start_coroutine(loading_overlay());
}

engine::Task AdsManager::loading_overlay() {
  set_active(loadingWithBigBanner, true);
  co_await engine::wait_realtime(kLoadingOverlay);
  set_active(loadingWithBigBanner, false);
}

// ---------------------------------------------------------------------------------------------------
// The secondary network's callbacks
// ---------------------------------------------------------------------------------------------------

void AdsManager::OnInitializationComplete() {
  engine().log().info("Secondary ad network initialization complete.");
}

void AdsManager::OnInitializationFailed(platform::SecondaryInitError error, const std::string& message) {
  engine().log().info(std::string("Secondary ad network initialization failed: ") + platform::name_of(error) +
                      " - " + message);
}

void AdsManager::OnAdLoaded(const std::string&) {}

void AdsManager::OnAdFailedToLoad(const std::string& placement, platform::SecondaryLoadError error,
                                  const std::string& message) {
  engine().log().info("Error loading Ad Unit: " + placement + " - " + platform::name_of(error) + " - " +
                      message);
}

void AdsManager::OnShowFailure(const std::string& placement, platform::SecondaryShowError error,
                               const std::string& message) {
  engine().log().info("Error showing Ad Unit " + placement + ": " + platform::name_of(error) + " - " +
                      message);
}

void AdsManager::OnShowStart(const std::string&) {}
void AdsManager::OnShowClick(const std::string&) {}

void AdsManager::OnShowComplete(const std::string& placement, platform::ShowCompletionState state) {
  if (placement != _adUnitId || state != platform::ShowCompletionState::completed) return;
  if (RewardManager::Instance) RewardManager::Instance->OnEndRewardedAds();
  secondary().Load(_adUnitId, listener_);
}

// ---------------------------------------------------------------------------------------------------
// Bindings and inspection
// ---------------------------------------------------------------------------------------------------

const engine::ClassInfo& AdsManager::info() {
  using A = AdsManager;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<A>("AdsManager")
          .instance(&A::Instance)
          .op("ShowInterstialAds", &A::ShowInterstialAds)
          .op("ShowInterstialAdsMm", &A::ShowInterstialAdsMm)
          .op("ShowInterstialAdsLs", &A::ShowInterstialAdsLs)
          .op("ShowInterstialAdsPp", &A::ShowInterstialAdsPp)
          .op("interForTut", &A::interForTut)
          .op("MainPrimary", &A::MainPrimary)
          .op("MainPrimaryMm", &A::MainPrimaryMm)
          .op("MainPrimaryLs", &A::MainPrimaryLs)
          .op("MainPrimaryPp", &A::MainPrimaryPp)
          .op("RequestInterstitial", &A::RequestInterstitial)
          .op("RequestInterstitialMm", &A::RequestInterstitialMm)
          .op("RequestInterstitialLs", &A::RequestInterstitialLs)
          .op("RequestInterstitialPp", &A::RequestInterstitialPp)
          .op("ShowIntertitialSecondary", &A::ShowIntertitialSecondary)
          .op("ShowRewardedAds", &A::ShowRewardedAds)
          .op("ShowPrimaryRewardAds", &A::ShowPrimaryRewardAds)
          .op("ShowSecondaryRewardedVideo", &A::ShowSecondaryRewardedVideo)
          .op("RequestRewardedVideo", &A::RequestRewardedVideo)
          .op("ShowRewardIntersitial", &A::ShowRewardIntersitial)
          .op("ShowRewardIntersitialAd", &A::ShowRewardIntersitialAd)
          .op("LoadAdRI", &A::LoadAdRI)
          .op("DestroyAd", &A::DestroyAd)
          .op("GrantReward", &A::GrantReward)
          .op("TurnOff", &A::TurnOff)
          .op("TurnOffCoinsPanel", &A::TurnOffCoinsPanel)
          .op("ShowAppOpen", &A::ShowAppOpen)
          .op("ShowAdIfAvailable", &A::ShowAdIfAvailable)
          .op("LoadAd", &A::LoadAd)
          .op("AppOpenDestroyAd", &A::AppOpenDestroyAd)
          .op("OnAppStateChanged", &A::OnAppStateChanged)
          .op("TopAdeptiveBanner", &A::TopAdeptiveBanner)
          .op("RequestAdeptiveBanner", &A::RequestAdeptiveBanner)
          .op("RequestBigBanner", &A::RequestBigBanner)
          .op("RequestTopBannerPrimarysmallnew", &A::RequestTopBannerPrimarysmallnew)
          .op("TopBannerPrimary", &A::TopBannerPrimary)
          .op("ShowBigBanner", &A::ShowBigBanner)
          .op("Show_Big_Banner", &A::Show_Big_Banner)
          .op("DestorybIGBanner", &A::DestorybIGBanner)
          .op("TopBannerPrimarysmallnew", &A::TopBannerPrimarysmallnew)
          .op("ShowTopBannerPrimarysmallnew", &A::ShowTopBannerPrimarysmallnew)
          .op("DestoryBannersmallnew", &A::DestoryBannersmallnew)
          .op("DestoryadpBanner", &A::DestoryadpBanner)
          .op("DestorySmallBanner", &A::DestorySmallBanner)
          .op("DestoryBanner", &A::DestoryBanner)
          .op("DestroyBannerSecondary", &A::DestroyBannerSecondary)
          .op("ListenToAdEventsAdaptive", &A::ListenToAdEventsAdaptive)
          .op("ListenToAdEventsBigBanner", &A::ListenToAdEventsBigBanner)
          .op("ListenToAdEventsSmallBannerNew", &A::ListenToAdEventsSmallBannerNew)
          .op("ActivateLoading", &A::ActivateLoading)
          .field("primaryAppID", &A::primaryAppID)
          .field("primaryBannerID", &A::primaryBannerID)
          .field("primaryBannerIDsmallnew", &A::primaryBannerIDsmallnew)
          .field("primaryBigBannerID", &A::primaryBigBannerID)
          .field("primaryAdeptiveBannerID", &A::primaryAdeptiveBannerID)
          .field("primaryIntertestialID", &A::primaryIntertestialID)
          .field("primaryIntertestialMmID", &A::primaryIntertestialMmID)
          .field("primaryIntertestialIDForPp", &A::primaryIntertestialIDForPp)
          .field("primaryIntertestialIDForLs", &A::primaryIntertestialIDForLs)
          .field("primaryRewadedAdId", &A::primaryRewadedAdId)
          .field("appOpenId", &A::appOpenId)
          .field("primaryRewardedIntersitialID", &A::primaryRewardedIntersitialID)
          .field("secondaryGameID", &A::secondaryGameID)
          .field("InterstialsAdsPlaceMentID", &A::InterstialsAdsPlaceMentID)
          .field("RewardedPlacementId", &A::RewardedPlacementId)
          .field("_adUnitId", &A::_adUnitId)
          .field("secondaryTestAds", &A::secondaryTestAds)
          .field("adsEnabled", &A::adsEnabled)
          .field("showAppOpen", &A::showAppOpen)
          // Handles and views read as their state: "none", "ready", "shown", "visible", "hidden", ...
          .field("bannerView", [](const A& a) { return view_state(a.bannerView); })
          .field("adpbannerView", [](const A& a) { return view_state(a.adpbannerView); })
          .field("smallbannerviewnew", [](const A& a) { return view_state(a.smallbannerviewnew); })
          .field("bigbannerview", [](const A& a) { return view_state(a.bigbannerview); })
          .field("interstitial", [](const A& a) { return handle_state(a.interstitial); })
          .field("interstitialMm", [](const A& a) { return handle_state(a.interstitialMm); })
          .field("interstitialLs", [](const A& a) { return handle_state(a.interstitialLs); })
          .field("interstitialPp", [](const A& a) { return handle_state(a.interstitialPp); })
          .field("primaryRewardVideo", [](const A& a) { return handle_state(a.primaryRewardVideo); })
          .field("Adsfeature", &A::Adsfeature)
          .field("Adsreward", &A::Adsreward)
          .field("TIMEOUT", &A::TIMEOUT)
          .field("_expireTime",
                 [](const A& a) {
                   return a._expireTime ? engine::LocalClock::format_iso(a._expireTime) : std::string();
                 })
          .field("_appOpenAd", [](const A& a) { return handle_state(a._appOpenAd); })
          .field("showBannerBackground", &A::showBannerBackground)
          .field("smallBanneradPosition", &A::smallBanneradPosition)
          .field("bigBanneradPosition", &A::bigBanneradPosition)
          .field("adeptiveBanneradPosition", &A::adeptiveBanneradPosition)
          .field("_rewardedInterstitialAd",
                 [](const A& a) { return handle_state(a._rewardedInterstitialAd); })
          .field("rewardedInterstitalScreen", &A::rewardedInterstitalScreen)
          .field("coinsPanel", &A::coinsPanel)
          .field("coinsAnim", &A::coinsAnim)
          .field("OnUserEarnedReward",
                 [](const A& a) { return static_cast<std::int64_t>(a.OnUserEarnedReward.size()); })
          .field("loadingWithBigBanner", &A::loadingWithBigBanner)
          .build();
  return ci;
}

}  // namespace game
