/*
 * Shows either the privacy notice or the loading panel, depending on the saved answer, and runs up
 * to two independent timers. One leads to the next scene and starts at once or when okbtn is
 * pressed; the other makes the app-open ad attempt and starts in both cases.
 */
#include "game/startup/splash.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/ads/ad_placements.h"
#include "game/state/pref_keys.h"
#include "platform/services/analytics_service.h"

namespace game {

void Splash::start() {
  const bool accepted = engine().prefs().get_int(keys::privacy) != 0;
  show(privacyPannel, !accepted);
  show(loadingPannel, accepted);
  if (accepted) StartSceneChange();
  // With the notice already accepted, the ad attempt at 2.3 s comes 2.7 s before the scene change
  // at 5 s. Otherwise it can come while the notice is still up.
  start_coroutine(ShowAppOpen());
  platform::AnalyticsService::instance().LogEvent("splash_open");
  engine().log().info("splash_open");
}

void Splash::okbtn() {
  show(privacyPannel, false);
  show(loadingPannel, true);
  engine().prefs().set_int(keys::privacy, 1);
  StartSceneChange();
}

void Splash::StartSceneChange() {
  start_coroutine(LoadNextScene());
}

engine::Task Splash::LoadNextScene() {
  co_await engine::wait_seconds(kSceneChangeSeconds);
  engine().load_scene(kNextBuildIndex);
}

engine::Task Splash::ShowAppOpen() {
  co_await engine::wait_seconds(kAppOpenSeconds);
  // The cold-start ad preloaded by the ad start-up step, if it has arrived and is still valid.
  AdPlacements::controller().ShowAdIfAvailable();
}

const engine::ClassInfo& Splash::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<Splash>("Splash")
                                          .op("okbtn", &Splash::okbtn)
                                          .field("loadingPannel", &Splash::loadingPannel)
                                          .field("privacyPannel", &Splash::privacyPannel)
                                          .build();
  return ci;
}

}  // namespace game
