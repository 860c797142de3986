/*
 * Calls TopAdeptiveBanner on the controller that AdPlacements supplies, once the component starts,
 * and keeps no state.
 */
#include "game/ads/topadap.h"

#include "game/ads/ad_placements.h"

namespace game {

void topadap::start() {
  AdPlacements::controller().TopAdeptiveBanner();
}

const engine::ClassInfo& topadap::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<topadap>("topadap").build();
  return ci;
}

}  // namespace game
