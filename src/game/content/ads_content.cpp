#include "game/content/ads_content.h"

#include <utility>

#include "engine/resources.h"
#include "game/content/content_reader.h"

namespace game {

AdsContent AdsContent::load(const std::string& dir) {
  const ContentReader r = ContentReader::open(dir + "/ads.json");
  AdsContent c;
  AdsIDS& a = c.ids_;
  if (!r.root().is_object()) r.fail("", "expected an object");

  const std::pair<const char*, bool*> switches[] = {
      {"adsEnabled", &a.adsEnabled},
      {"TestAds", &a.TestAds},
      {"OpenApp", &a.OpenApp},
      {"primarySingelInterstialRequest", &a.primarySingelInterstialRequest}};
  const std::pair<const char*, std::string*> ids[] = {
      {"primaryAppID", &a.primaryAppID},
      {"primaryBannerID", &a.primaryBannerID},
      {"primaryBannerIDsmallnew", &a.primaryBannerIDsmallnew},
      {"primaryBigBannerID", &a.primaryBigBannerID},
      {"primaryAdeptiveBannerID", &a.primaryAdeptiveBannerID},
      {"primaryIntertestialID", &a.primaryIntertestialID},
      {"primaryIntertestialIDForPp", &a.primaryIntertestialIDForPp},
      {"primaryIntertestialMmID", &a.primaryIntertestialMmID},
      {"primaryIntertestialIDForLs", &a.primaryIntertestialIDForLs},
      {"primaryRewadedAdId", &a.primaryRewadedAdId},
      {"primaryRewardedIntersitialID", &a.primaryRewardedIntersitialID},
      {"appOpenID", &a.appOpenID},
      {"secondaryGameID", &a.secondaryGameID},
      {"InterstialPlaceMentID", &a.InterstialPlaceMentID},
      {"RewardedPlacementId", &a.RewardedPlacementId},
      {"placementIdBanner", &a.placementIdBanner},
      {"_adUnitId", &a._adUnitId}};
  const std::pair<const char*, std::string*> test_units[] = {
      {"app", &a.testAppID},
      {"banner", &a.testBannerID},
      {"interstitial", &a.testInterstitialID},
      {"rewarded", &a.testRewardedID},
      {"appOpen", &a.testAppOpenID},
      {"rewardedInterstitial", &a.testRewardedInterstitialID}};

  for (const auto& [key, value] : r.root().items()) {
    if (key == "comment") continue;
    bool known = false;
    for (const auto& [name, field] : switches)
      if (key == name) {
        *field = r.bool_at(r.root(), key, "");
        known = true;
      }
    for (const auto& [name, field] : ids)
      if (key == name) {
        *field = r.string_at(r.root(), key, "");
        known = true;
      }
    if (key == "testUnits") {
      known = true;
      if (!value.is_object()) r.fail(key, "expected an object");
      for (const auto& [unit_key, unit_value] : value.items()) {
        bool unit_known = false;
        for (const auto& [name, field] : test_units)
          if (unit_key == name) {
            *field = r.string_at(value, unit_key, "testUnits");
            unit_known = true;
          }
        if (!unit_known)
          r.fail("testUnits." + unit_key,
                 "not a test unit (app, banner, interstitial, rewarded, appOpen, rewardedInterstitial)");
      }
    }
    if (!known) r.fail(key, "not a field of the ad configuration asset");
  }
  return c;
}

void AdsContent::register_resources(engine::Resources& resources) const {
  resources.add<AdsIDS>(AdsIDS::databaseName, ids_);
}

}  // namespace game
