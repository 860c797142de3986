/*
 * Builds the advertising part of a scene: a root object with the AdsManager controller, its hidden
 * overlays, the rewarded offer, the banner backgrounds, a test panel and the ad breaks. The
 * overlays come first because the controller and AdBreaks hold pointers to the same panels.
 * Buttons reach their components through operation names given as strings. If a controller is
 * already registered, nothing is built.
 */
#include "game/scenes/ads_builder.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "game/ads/ad_breaks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_test.h"
#include "game/ads/banner_bg_manager.h"
#include "game/ads/secondary_ad_script.h"
#include "game/content/content.h"
#include "game/scenes/ui_builder.h"
#include "platform/ads/ad_networks.h"

namespace game {

namespace {

// A developer's panel, hidden: it tries each kind of ad from its buttons.
void build_test_panel(UiBuilder& ui, engine::SceneObject& root) {
  engine::SceneObject& panel = ui.dialog("AdsTestPanel", &root, false);
  auto& test = panel.add_component<AdsTest>();
  // Each string serves as the button's name, its caption and the operation it calls on AdsTest, so
  // it has to match the operation's registered name exactly, odd spellings included.
  for (const char* op : {"TopBannerPrimary", "ShowBigBanner", "ShowInterstialAds", "Empty", "ShowRewardedAds",
                         "ShowAppOpen", "TopAdeptiveBanner", "HideBigBanner", "DestroyBanner",
                         "ShowIntertitialSecondary", "ShowSecondaryRewardedVideo"})
    ui.button(op, op, panel).bind(test, op);
}

}  // namespace

void ads_builder::build(engine::Engine& engine, const Content& content) {
  // Registered once the scene comes to life; until then the previous scene's controller would be it.
  if (AdsManager::Instance) return;
  platform::AdNetworks::of(engine);

  const AdsTexts& t = content.texts().ads();
  UiBuilder ui(engine);
  engine::SceneObject& root = ui.panel("AdsManager", nullptr);
  auto& ads = root.add_component<AdsManager>();
  ads.adeptiveBanneradPosition = platform::AdPosition::Bottom;
  ads.smallBanneradPosition = platform::AdPosition::Bottom;
  ads.bigBanneradPosition = platform::AdPosition::BottomLeft;

  // Makes a hidden panel under the root with a single message in it. The returned reference is
  // stored as a pointer by the components, which switch the panel later.
  const auto overlay = [&](const char* name, const std::string& text) -> engine::SceneObject& {
    engine::SceneObject& panel = ui.panel(name, &root, false);
    ui.message("Text", text, panel);
    return panel;
  };
  ads.Adsfeature = &overlay("Adsfeature", t.loading_ad);
  ads.Adsreward = &overlay("Adsreward", t.loading_video);
  ads.loadingWithBigBanner = &overlay("LoadingWithBigBanner", t.loading);
  // Kept in a local because only AdBreaks receives it; the controller has no use for this panel
  // here.
  engine::SceneObject& ad_break = overlay("AdsBreak", t.ad_break);

  engine::SceneObject& offer = ui.dialog("RewardedInterstitialOffer", &root, false);
  UiBuilder::at(ui.label("Text", t.offer, offer), {0.06f, 0.52f, 0.94f, 0.9f});
  // The two buttons share the text's span from 0.06 to 0.94, with a gap between 0.47 and 0.53.
  UiBuilder::at(ui.button("Watch", t.watch, offer), {0.06f, 0.1f, 0.47f, 0.38f})
      .bind(ads, "ShowRewardIntersitial");
  UiBuilder::at(ui.button("NoThanks", t.no_thanks, offer), {0.53f, 0.1f, 0.94f, 0.38f})
      .bind(ads, "TurnOffCoinsPanel");
  ads.rewardedInterstitalScreen = &offer;
  ads.coinsPanel = &overlay("CoinsPanel", t.coins_reward);
  UiBuilder::declare(*ads.coinsPanel, engine::WidgetRole::dialog);  // the others only say what is loading
  ads.coinsAnim = &overlay("CoinsAnim", t.coins);

  // Labelled backgrounds behind the banners, for when the controller lets them show.
  root.add_component<BannerBgManager>();
  build_test_panel(ui, root);

  auto& breaks = root.add_component<AdBreaks>();
  // These pointers are copied from the controller, so its overlays must be assigned before this
  // point.
  breaks.AdsBreak = &ad_break;
  breaks.Adsfeature = ads.Adsfeature;
  breaks.Adsreward = ads.Adsreward;
  breaks.BigBannerLoading = ads.loadingWithBigBanner;

  // Placed on an object of its own, outside the AdsManager root.
  engine.create_object("SecondaryAdScript").add_component<SecondaryAdScript>();
}

}  // namespace game
