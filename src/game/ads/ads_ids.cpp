/*
 * Keeps the run's ad configuration reachable through one static pointer and lists its fields by
 * name. Instance() returns the registered asset or falls back to Load(), which looks it up in the
 * given resources and registers it. The tables pair a name with a pointer to member, so one table
 * serves whichever copy of the asset a reader holds.
 */
#include "game/ads/ads_ids.h"

#include "engine/engine.h"
#include "engine/run_statics.h"

namespace game {

AdsIDS* AdsIDS::instance = nullptr;
namespace {
// The initialiser runs for its side effect, so that a new run does not begin with a pointer to the
// previous run's asset. The constant itself is not read.
[[maybe_unused]] const bool kResetsEachRun =
    engine::RunStatics::on_new_run([] { AdsIDS::instance = nullptr; });
}  // namespace

std::span<const AdsIDS::Field<bool>> AdsIDS::switch_fields() {
  // Static storage keeps the array alive behind the returned span; a plain local array would leave
  // the caller with a dangling one.
  static const Field<bool> fields[] = {
      {"adsEnabled", &AdsIDS::adsEnabled},
      {"TestAds", &AdsIDS::TestAds},
      {"OpenApp", &AdsIDS::OpenApp},
      {"primarySingelInterstialRequest", &AdsIDS::primarySingelInterstialRequest}};
  return fields;
}

std::span<const AdsIDS::Field<std::string>> AdsIDS::id_fields() {
  static const Field<std::string> fields[] = {
      {"primaryAppID", &AdsIDS::primaryAppID},
      {"primaryBannerID", &AdsIDS::primaryBannerID},
      {"primaryBannerIDsmallnew", &AdsIDS::primaryBannerIDsmallnew},
      {"primaryBigBannerID", &AdsIDS::primaryBigBannerID},
      {"primaryAdeptiveBannerID", &AdsIDS::primaryAdeptiveBannerID},
      {"primaryIntertestialID", &AdsIDS::primaryIntertestialID},
      {"primaryIntertestialIDForPp", &AdsIDS::primaryIntertestialIDForPp},
      {"primaryIntertestialMmID", &AdsIDS::primaryIntertestialMmID},
      {"primaryIntertestialIDForLs", &AdsIDS::primaryIntertestialIDForLs},
      {"primaryRewadedAdId", &AdsIDS::primaryRewadedAdId},
      {"primaryRewardedIntersitialID", &AdsIDS::primaryRewardedIntersitialID},
      {"appOpenID", &AdsIDS::appOpenID},
      {"secondaryGameID", &AdsIDS::secondaryGameID},
      {"InterstialPlaceMentID", &AdsIDS::InterstialPlaceMentID},
      {"RewardedPlacementId", &AdsIDS::RewardedPlacementId},
      {"placementIdBanner", &AdsIDS::placementIdBanner},
      {"_adUnitId", &AdsIDS::_adUnitId}};
  return fields;
}

std::span<const AdsIDS::Field<std::string>> AdsIDS::test_unit_fields() {
  static const Field<std::string> fields[] = {{"app", &AdsIDS::testAppID},
                                              {"banner", &AdsIDS::testBannerID},
                                              {"interstitial", &AdsIDS::testInterstitialID},
                                              {"rewarded", &AdsIDS::testRewardedID},
                                              {"appOpen", &AdsIDS::testAppOpenID},
                                              {"rewardedInterstitial", &AdsIDS::testRewardedInterstitialID}};
  return fields;
}

AdsIDS* AdsIDS::Instance() {
  if (instance) return instance;
  engine::Engine* e = engine::Engine::current();
  return e ? Load(e->resources()) : nullptr;
}

AdsIDS* AdsIDS::Load(engine::Resources& resources) {
  AdsIDS* asset = resources.load<AdsIDS>(databaseName);
  // A failed lookup leaves an earlier registration in place, though the caller still gets nullptr.
  if (asset) instance = asset;
  return asset;
}

}  // namespace game
