/*
 * Requests the ad and then changes scene on a fixed delay, without looking at whether the ad has
 * loaded.
 */
#include "game/startup/start_game_with_gdpr.h"

#include "engine/engine.h"
#include "game/ads/ad_placements.h"

namespace game {

void StartGameWithGDPR::start() {
  AdPlacements::controller().LoadAd();
  // The string must stay in step with the "Load" entry in info.
  invoke("Load", kLoadDelaySeconds);
}

void StartGameWithGDPR::Load() {
  engine().load_scene(nextSceneName);
}

const engine::ClassInfo& StartGameWithGDPR::info() {
  using S = StartGameWithGDPR;
  static const engine::ClassInfo ci = engine::ClassBuilder<S>("StartGameWithGDPR")
                                          .op("Load", &S::Load)
                                          .field("nextSceneName", &S::nextSceneName)
                                          .build();
  return ci;
}

}  // namespace game
