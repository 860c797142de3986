/*
 * Asks the controller for an interstitial on each enable, so returning to the same screen asks
 * again.
 */
#include "game/ads/intersistial_ads.h"

#include "game/ads/ad_placements.h"

namespace game {

void IntersistialAds::on_enable() {
  AdPlacements::controller().ShowInterstialAds();
}

const engine::ClassInfo& IntersistialAds::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<IntersistialAds>("IntersistialAds").build();
  return ci;
}

}  // namespace game
