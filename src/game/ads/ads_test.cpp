/*
 * Forwards the buttons of a test panel to the shared ads controller. Apart from Empty, each press
 * goes through with_controller, which looks up AdsManager::Instance at that moment, so the panel
 * keeps no pointer of its own. The class table at the end ties the names that callers use to these
 * methods.
 */
#include "game/ads/ads_test.h"

#include "game/ads/ads_manager.h"

namespace game {

namespace {
// The callable receives a reference, so it needs no null check of its own. With no Instance it is
// not run at all, and nothing is logged.
template <class F>
void with_controller(F f) {
  if (AdsManager::Instance) f(*AdsManager::Instance);
}
}  // namespace

// If no controller exists by then, the ad is skipped and this panel does not try again.
void AdsTest::start() {
  with_controller([](AdsManager& a) { a.ShowAdIfAvailable(); });
}

void AdsTest::TopBannerPrimary() {
  with_controller([](AdsManager& a) { a.TopBannerPrimary(); });
}
void AdsTest::ShowBigBanner() {
  with_controller([](AdsManager& a) { a.ShowBigBanner(); });
}
void AdsTest::ShowInterstialAds() {
  with_controller([](AdsManager& a) { a.ShowInterstialAds(); });
}
void AdsTest::ShowRewardedAds() {
  with_controller([](AdsManager& a) { a.ShowRewardedAds(); });
}
void AdsTest::ShowAppOpen() {
  with_controller([](AdsManager& a) { a.ShowAppOpen(); });
}
void AdsTest::TopAdeptiveBanner() {
  with_controller([](AdsManager& a) { a.TopAdeptiveBanner(); });
}
void AdsTest::HideBigBanner() {
  with_controller([](AdsManager& a) { a.DestorybIGBanner(); });
}
void AdsTest::DestroyBanner() {
  with_controller([](AdsManager& a) { a.DestoryBanner(); });
}
void AdsTest::ShowIntertitialSecondary() {
  with_controller([](AdsManager& a) { a.ShowIntertitialSecondary(); });
}
void AdsTest::ShowSecondaryRewardedVideo() {
  with_controller([](AdsManager& a) { a.ShowSecondaryRewardedVideo(); });
}

// Built on the first call and shared afterwards. The strings are the names callers look up, so a
// method may be renamed in code while its string has to stay the same for them.
const engine::ClassInfo& AdsTest::info() {
  using T = AdsTest;
  static const engine::ClassInfo ci = engine::ClassBuilder<T>("AdsTest")
                                          .op("TopBannerPrimary", &T::TopBannerPrimary)
                                          .op("ShowBigBanner", &T::ShowBigBanner)
                                          .op("ShowInterstialAds", &T::ShowInterstialAds)
                                          .op("Empty", &T::Empty)
                                          .op("ShowRewardedAds", &T::ShowRewardedAds)
                                          .op("ShowAppOpen", &T::ShowAppOpen)
                                          .op("TopAdeptiveBanner", &T::TopAdeptiveBanner)
                                          .op("HideBigBanner", &T::HideBigBanner)
                                          .op("DestroyBanner", &T::DestroyBanner)
                                          .op("ShowIntertitialSecondary", &T::ShowIntertitialSecondary)
                                          .op("ShowSecondaryRewardedVideo", &T::ShowSecondaryRewardedVideo)
                                          .build();
  return ci;
}

}  // namespace game
