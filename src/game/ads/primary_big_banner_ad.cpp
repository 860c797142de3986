/*
 * Ties the controller's big banner to this component's enabled state. Enabling records the size,
 * copies adPosition to the controller and then asks for the banner; disabling calls the
 * controller's DestorybIGBanner. Without a controller both do nothing.
 */
#include "game/ads/primary_big_banner_ad.h"

#include <cmath>

#include "engine/engine.h"
#include "game/ads/ads_manager.h"

namespace game {

PrimaryBigBannerAd* PrimaryBigBannerAd::instance = nullptr;

void PrimaryBigBannerAd::setBannerSize() {
  switch (bannerstyle) {
    case 0:
      size = platform::AdSize::banner();
      break;
    case 1:
      // The width in points is rounded to a whole number, halves away from zero, so 360.5 gives
      // 361.
      size = platform::AdSize::smart_banner(static_cast<int>(std::lround(engine().screen().points_wide())));
      break;
    case 2:
      size = platform::AdSize::medium_rectangle();
      break;
    default:
      break;
  }
}

void PrimaryBigBannerAd::on_enable() {
  AdsManager* ads = AdsManager::Instance;
  if (!ads) return;
  setBannerSize();
  ads->bigBanneradPosition = adPosition;
  ads->ShowBigBanner();
}

void PrimaryBigBannerAd::on_disable() {
  if (AdsManager::Instance) AdsManager::Instance->DestorybIGBanner();
}

void PrimaryBigBannerAd::on_destroy() {
  // The comparison keeps an old component from clearing the registration of a newer one.
  if (instance == this) instance = nullptr;
}

PrimaryBigBannerAd::~PrimaryBigBannerAd() {
  // Repeats the check for an object destroyed without its on_destroy hook, which would otherwise
  // leave a dangling pointer.
  if (instance == this) instance = nullptr;
}

const engine::ClassInfo& PrimaryBigBannerAd::info() {
  using P = PrimaryBigBannerAd;
  static const engine::ClassInfo ci = engine::ClassBuilder<P>("PrimaryBigBannerAd")
                                          .instance(&P::instance)
                                          .op("setBannerSize", &P::setBannerSize)
                                          .field("adPosition", &P::adPosition)
                                          .field("bannerstyle", &P::bannerstyle)
                                          .field("size", &P::size)
                                          .build();
  return ci;
}

}  // namespace game
