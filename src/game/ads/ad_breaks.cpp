/*
 * Clears the shared pointer to the ad overlay holder when that holder goes, and describes its
 * overlay fields to the engine by name.
 */
#include "game/ads/ad_breaks.h"

namespace game {

AdBreaks* AdBreaks::instance = nullptr;

void AdBreaks::on_destroy() {
  // A newer holder's awake may have replaced the pointer, so a holder clears it only while it is
  // still the registered one.
  if (instance == this) instance = nullptr;
}

AdBreaks::~AdBreaks() {
  if (instance == this) instance = nullptr;
}

const engine::ClassInfo& AdBreaks::info() {
  using B = AdBreaks;
  static const engine::ClassInfo ci = engine::ClassBuilder<B>("AdBreaks")
                                          .instance(&B::instance)
                                          .field("AdsBreak", &B::AdsBreak)
                                          .field("Adsfeature", &B::Adsfeature)
                                          .field("Adsreward", &B::Adsreward)
                                          .field("BigBannerLoading", &B::BigBannerLoading)
                                          .build();
  return ci;
}

}  // namespace game
