/*
 * Publishes the ad controller's operations and fields under text names, so that callers can reach
 * them without compiling against the class. One table, built on first use, maps a name to a member
 * function, a data member or a small reader. Ad handles and banner views are not exposed as
 * objects: helper functions turn them into a state word and, for paths that go deeper, into a
 * record of named parts. These helpers compute their result from the controller at the time of the
 * read and keep nothing themselves.
 */
#include "game/ads/ads_manager_bindings.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/local_clock.h"
#include "game/ads/ads_manager.h"

namespace game {

namespace {

// An empty handle reads as "none", so a reader can tell a slot that holds no ad from one whose ad
// is in some other state.
std::string handle_state(const std::shared_ptr<platform::FullScreenAd>& ad) {
  return ad ? ad->state_name() : "none";
}
// The same rule for banner views: "none" means no view is held, which differs from a view that
// exists but is hidden.
std::string view_state(const std::shared_ptr<platform::BannerView>& view) {
  return view ? view->state_name() : "none";
}

// [x, y, width, height] in screen pixels from the bottom-left corner, as touches are given.
engine::Value rect(const engine::ScreenRect& r) {
  // The low corner comes first, then the size, not the opposite corner: a low corner of (0, 100)
  // with a size of (320, 50) gives [0, 100, 320, 50]. The braces in double{...} let only lossless
  // widening compile.
  return engine::Value(engine::ValueList{engine::Value(double{r.low.x}), engine::Value(double{r.low.y}),
                                         engine::Value(double{r.size.x}), engine::Value(double{r.size.y})});
}

// A banner view's parts: its state, size and anchor, and where it is on the screen while it shows.
engine::Record view_parts(const std::shared_ptr<platform::BannerView>& view) {
  // Names and values are matched by position, so both branches below must fill five values in
  // exactly this order. A part added here needs a value in each of them.
  engine::Record r{{"state", "size", "anchor", "shown", "rect"}, {}};
  if (!view) {
    // With no view the names still exist: the state reads "none", "shown" is a plain false, and
    // the parts that have no meaning without a view are empty values.
    r.values = {engine::Value("none"), engine::Value(), engine::Value(), engine::Value(false),
                engine::Value()};
    return r;
  }
  // The position is asked for only while the view is visible, and even then it may be missing.
  // Both "shown" and "rect" come from this one optional, so they agree: "shown" is true exactly
  // when there is a rectangle.
  const auto on_screen = view->visible() ? view->screen_rect() : std::nullopt;
  const platform::AdSize size = view->size();
  // The size is given as text, width first: a width of 320 and a height of 50 read as "320x50".
  r.values = {engine::Value(view->state_name()),
              engine::Value(std::to_string(size.width) + "x" + std::to_string(size.height)),
              engine::detail::to_value(view->position()), engine::Value(on_screen.has_value()),
              on_screen ? rect(*on_screen) : engine::Value()};
  return r;
}

// The words returned here are what readers of "kind" compare against, so changing one breaks them.
const char* kind_of(platform::AdFormat f) {
  switch (f) {
    case platform::AdFormat::interstitial:
      return "interstitial";
    case platform::AdFormat::rewarded:
      return "rewarded";
    case platform::AdFormat::rewarded_interstitial:
      return "rewarded-interstitial";
    // Breaks to the return after the switch, which also gives the function a result for a value
    // outside the listed cases. There is no default label, so compilers that check enum switches
    // can point out a newly added format; without a case of its own it would read as "app-open".
    case platform::AdFormat::app_open:
      break;
  }
  return "app-open";
}

// A full-screen ad's parts: once shown it has covered the phone column of the screen.
engine::Record ad_parts(const AdsManager& a, const std::shared_ptr<platform::FullScreenAd>& ad) {
  // Four parts, again matched by position with the values in both branches. The controller is
  // passed in only to reach the engine's screen for the rectangle.
  engine::Record r{{"state", "kind", "shown", "rect"}, {}};
  if (!ad) {
    r.values = {engine::Value("none"), engine::Value(), engine::Value(false), engine::Value()};
    return r;
  }
  // Held as a std::string so that the comparison below looks at the characters. It also means the
  // state is read once, and "state" and "shown" cannot disagree within one record.
  const std::string state = ad->state_name();
  // Depends on the exact word that state_name() gives; renaming that state would leave "shown"
  // false and "rect" empty for an ad that has been shown.
  const bool shown = state == "shown";
  // The rectangle is the screen's column, not something the ad reports, and it is given only for a
  // shown ad. A loaded ad still waiting for its show has a kind but an empty rectangle.
  r.values = {engine::Value(state), engine::Value(kind_of(ad->format())), engine::Value(shown),
              shown ? rect(a.engine().screen().column()) : engine::Value()};
  return r;
}

}  // namespace

const engine::ClassInfo& AdsManagerBindings::table() {
  using A = AdsManager;
  // Built once, on the first call, and kept for the rest of the program, so the returned reference
  // stays valid. instance() is given the address of the static pointer, not its value, because the
  // controller may be absent or replaced later. The quoted names are the interface: renaming a
  // member in C++ is harmless as long as its string stays. members() takes no name, so it must
  // directly follow the field whose parts it supplies. Fields given as lambdas see a const
  // controller and return a computed value, not the member itself.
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
          // Handles and views read as their state ("none", "ready", "shown", "visible", "hidden", ...); a
          // path goes on into their parts: a banner's state, size, anchor, shown and rect, a full-screen
          // ad's state, kind, shown and rect.
          .field("bannerView", [](const A& a) { return view_state(a.bannerView); })
          .members([](const A& a) { return view_parts(a.bannerView); })
          .field("adpbannerView", [](const A& a) { return view_state(a.adpbannerView); })
          .members([](const A& a) { return view_parts(a.adpbannerView); })
          .field("smallbannerviewnew", [](const A& a) { return view_state(a.smallbannerviewnew); })
          .members([](const A& a) { return view_parts(a.smallbannerviewnew); })
          .field("bigbannerview", [](const A& a) { return view_state(a.bigbannerview); })
          .members([](const A& a) { return view_parts(a.bigbannerview); })
          .field("interstitial", [](const A& a) { return handle_state(a.interstitial); })
          .members([](const A& a) { return ad_parts(a, a.interstitial); })
          .field("interstitialMm", [](const A& a) { return handle_state(a.interstitialMm); })
          .members([](const A& a) { return ad_parts(a, a.interstitialMm); })
          .field("interstitialLs", [](const A& a) { return handle_state(a.interstitialLs); })
          .members([](const A& a) { return ad_parts(a, a.interstitialLs); })
          .field("interstitialPp", [](const A& a) { return handle_state(a.interstitialPp); })
          .members([](const A& a) { return ad_parts(a, a.interstitialPp); })
          .field("primaryRewardVideo", [](const A& a) { return handle_state(a.primaryRewardVideo); })
          .members([](const A& a) { return ad_parts(a, a.primaryRewardVideo); })
          .field("Adsfeature", &A::Adsfeature)
          .field("Adsreward", &A::Adsreward)
          .field("TIMEOUT", &A::TIMEOUT)
          .field("_expireTime",
                 [](const A& a) {
                   // Zero stands for no expiry time set and reads as an empty string; formatting
                   // it would show a date that no ad ever had.
                   return a._expireTime ? engine::LocalClock::format_iso(a._expireTime) : std::string();
                 })
          .field("_appOpenAd", [](const A& a) { return handle_state(a._appOpenAd); })
          .members([](const A& a) { return ad_parts(a, a._appOpenAd); })
          .field("showBannerBackground", &A::showBannerBackground)
          .field("smallBanneradPosition", &A::smallBanneradPosition)
          .field("bigBanneradPosition", &A::bigBanneradPosition)
          .field("adeptiveBanneradPosition", &A::adeptiveBanneradPosition)
          .field("_rewardedInterstitialAd",
                 [](const A& a) { return handle_state(a._rewardedInterstitialAd); })
          .members([](const A& a) { return ad_parts(a, a._rewardedInterstitialAd); })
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
