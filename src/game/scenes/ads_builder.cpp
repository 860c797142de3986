#include "game/scenes/ads_builder.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "game/ads/ad_breaks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/secondary_ad_script.h"
#include "game/scenes/ui_builder.h"
#include "platform/ads/ad_networks.h"

namespace game {

void ads_builder::build(engine::Engine& engine, const Content& /*content*/) {
  // Registered once the scene comes to life; until then the previous scene's controller would be it.
  if (AdsManager::Instance) return;
  platform::AdNetworks::of(engine);

  UiBuilder ui(engine);
  engine::SceneObject& root = ui.panel("AdsManager", nullptr);
  auto& ads = root.add_component<AdsManager>();
  ads.adeptiveBanneradPosition = platform::AdPosition::Bottom;
  ads.smallBanneradPosition = platform::AdPosition::Bottom;
  ads.bigBanneradPosition = platform::AdPosition::BottomLeft;

  const auto overlay = [&](const char* name, const char* text) -> engine::SceneObject& {
    engine::SceneObject& panel = ui.panel(name, &root, false);
    ui.label("Text", text, panel);
    return panel;
  };
  ads.Adsfeature = &overlay("Adsfeature", "Loading ad...");
  ads.Adsreward = &overlay("Adsreward", "Loading video...");
  ads.loadingWithBigBanner = &overlay("LoadingWithBigBanner", "Loading...");
  engine::SceneObject& ad_break = overlay("AdsBreak", "Ad break");

  engine::SceneObject& offer = ui.panel("RewardedInterstitialOffer", &root, false);
  ui.label("Text", "Watch a video for 1500 coins?", offer);
  ui.button("Watch", "Watch", offer).bind(ads, "ShowRewardIntersitial");
  ui.button("NoThanks", "No thanks", offer).bind(ads, "TurnOffCoinsPanel");
  ads.rewardedInterstitalScreen = &offer;
  ads.coinsPanel = &overlay("CoinsPanel", "+1500 coins");
  ads.coinsAnim = &overlay("CoinsAnim", "coins");

  auto& breaks = root.add_component<AdBreaks>();
  breaks.AdsBreak = &ad_break;
  breaks.Adsfeature = ads.Adsfeature;
  breaks.Adsreward = ads.Adsreward;
  breaks.BigBannerLoading = ads.loadingWithBigBanner;

  engine.create_object("SecondaryAdScript").add_component<SecondaryAdScript>();
}

}  // namespace game
