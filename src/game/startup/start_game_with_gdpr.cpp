#include "game/startup/start_game_with_gdpr.h"

#include "engine/engine.h"

namespace game {

void StartGameWithGDPR::start() {
  // The app-open preload (the ad controller's LoadAd) belongs here, before the delayed load.
  invoke("Load", kLoadDelaySeconds);
}

void StartGameWithGDPR::Load() { engine().load_scene(nextSceneName); }

const engine::ClassInfo& StartGameWithGDPR::info() {
  using S = StartGameWithGDPR;
  static const engine::ClassInfo ci = engine::ClassBuilder<S>("StartGameWithGDPR")
                                          .op("Load", &S::Load)
                                          .field("nextSceneName", &S::nextSceneName)
                                          .build();
  return ci;
}

}  // namespace game
