#include "game/ads/ad_placements.h"

#include "engine/log.h"
#include "engine/run_statics.h"
#include "platform/services/remote_config_service.h"

namespace game {

AdController* AdPlacements::controller = nullptr;
namespace {
[[maybe_unused]] const bool kResetsEachRun =
    engine::RunStatics::on_new_run([] { AdPlacements::controller = nullptr; });
}  // namespace

void AdPlacements::ShowInterstialAds() {
  if (controller) controller->ShowInterstialAds();
}

void AdPlacements::ShowRewardedAds() {
  if (controller) controller->ShowRewardedAds();
}

void AdPlacements::ShowRewardIntersitial() {
  if (controller) controller->ShowRewardIntersitial();
}

void AdPlacements::TopAdeptiveBanner() {
  if (controller) controller->TopAdeptiveBanner();
}

void AdPlacements::ShowBigBanner() {
  if (controller) controller->ShowBigBanner();
}

void AdPlacements::DestorybIGBanner() {
  if (controller) controller->DestorybIGBanner();
}

void AdPlacements::LoadAd() {
  if (controller) controller->LoadAd();
}

void AdPlacements::ShowAdIfAvailable() {
  if (controller) controller->ShowAdIfAvailable();
}

bool AdPlacements::remote_switch(const std::string& key) {
  return platform::RemoteConfigService::instance().boolean(key).value_or(false);
}

void AdPlacements::remote_gated_interstitial(engine::Log& log, const std::string& key) {
  if (!remote_switch(key)) return;
  log.info("Remote Ads");
  ShowInterstialAds();
}

}  // namespace game
