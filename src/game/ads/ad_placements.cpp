/*
 * Hands ad requests to the registered controller, or to one that does nothing, so callers need no
 * null check; an interstitial can also depend on a remote switch.
 */
#include "game/ads/ad_placements.h"

#include "engine/log.h"
#include "engine/run_statics.h"
#include "platform/services/remote_config_service.h"

namespace game {

AdController* AdPlacements::registered = nullptr;
namespace {
// Initialised for its side effect: the callback drops the pointer, so a new run does not start
// with the last run's controller.
[[maybe_unused]] const bool kResetsEachRun =
    engine::RunStatics::on_new_run([] { AdPlacements::registered = nullptr; });

class NoAdController final : public AdController {
 public:
  void ShowInterstialAds() override {}
  void ShowRewardedAds() override {}
  void ShowRewardIntersitial() override {}
  void TopAdeptiveBanner() override {}
  void ShowBigBanner() override {}
  void DestorybIGBanner() override {}
  void LoadAd() override {}
  void ShowAdIfAvailable() override {}
};
}  // namespace

AdController& AdPlacements::controller() {
  static NoAdController none;
  return registered ? *registered : none;
}

bool AdPlacements::remote_switch(const std::string& key) {
  // A key with no boolean value counts as off.
  return platform::RemoteConfigService::instance().boolean(key).value_or(false);
}

void AdPlacements::remote_gated_interstitial(engine::Log& log, const std::string& key) {
  if (!remote_switch(key)) return;
  log.info("Remote Ads");
  controller().ShowInterstialAds();
}

}  // namespace game
