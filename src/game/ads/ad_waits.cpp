/*
 * Runs the timed sequences that put an ad on the screen: a real-time wait, then a show, with an
 * overlay over the wait where the ad is loaded on demand. The rewarded, rewarded-interstitial and
 * app-open sequences differ in overlay, length, load and show, and hand these to one shared
 * coroutine. What they show is decided after the wait, from the controller's handles as they stand
 * then.
 */
#include "game/ads/ad_waits.h"

#include "engine/scene_object.h"
#include "game/ads/ads_manager.h"

namespace game {

namespace {

constexpr double kInterstitialDelay = 0.2;
constexpr double kRewardedWait = 5.0;
constexpr double kRewardedInterstitialWait = 6.0;
constexpr double kAppOpenWait = 7.0;
constexpr double kOverlayLinger = 0.05;
constexpr double kLoadingOverlay = 6.0;

}  // namespace

engine::Task AdWaits::interstitial(FullScreenSlots::Slot s) {
  co_await engine::wait_realtime(kInterstitialDelay);
  ads_.full_screen().show_now(s);  // checks again: the slot may have stopped being ready meanwhile
}

engine::Task AdWaits::secondary_interstitial() {
  co_await engine::wait_realtime(kInterstitialDelay);
  ads_.secondary_presenter().show_interstitial();
}

// The callables are taken by value so that they live in the coroutine's frame across both waits;
// references to the callers' lambdas would dangle, since rewarded() and its siblings return at
// once. With 5.0 seconds the overlay goes off about 5.05 seconds after it came up.
engine::Task AdWaits::covered(engine::SceneObject* AdsManager::*overlay, double seconds,
                              std::function<void()> load, std::function<void()> show) {
  load();
  AdsManager::set_overlay(ads_.*overlay, true);
  co_await engine::wait_realtime(seconds);
  show();
  co_await engine::wait_realtime(kOverlayLinger);
  AdsManager::set_overlay(ads_.*overlay, false);
}

engine::Task AdWaits::rewarded() {
  return covered(
      &AdsManager::Adsreward, kRewardedWait, [this] { ads_.RequestRewardedVideo(); },
      [this] {
        if (FullScreenLoader::ready(ads_.primaryRewardVideo))
          ads_.ShowPrimaryRewardAds();
        else
          ads_.ShowSecondaryRewardedVideo();
      });
}

engine::Task AdWaits::rewarded_interstitial() {
  return covered(
      &AdsManager::Adsreward, kRewardedInterstitialWait, [this] { ads_.LoadAdRI(); },
      [this] {
        if (FullScreenLoader::ready(ads_._rewardedInterstitialAd))
          ads_.ShowRewardIntersitialAd();
        else
          ads_.payouts().turn_off_when_no_fill();
      });
}

engine::Task AdWaits::app_open() {
  return covered(
      &AdsManager::Adsfeature, kAppOpenWait, [this] { ads_.LoadAd(); },
      [this] {
        if (ads_.app_open().showable()) ads_.ShowAdIfAvailable();
      });
}

engine::Task AdWaits::loading_overlay() {
  AdsManager::set_overlay(ads_.loadingWithBigBanner, true);
  co_await engine::wait_realtime(kLoadingOverlay);
  AdsManager::set_overlay(ads_.loadingWithBigBanner, false);
}

}  // namespace game
