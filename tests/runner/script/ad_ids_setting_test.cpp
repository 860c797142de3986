/*
 * Feeds named script words to an AdIdsSetting made from a shipped asset, installs the result into
 * engine resources and reads it back. A name with a field after "ads.ids." changes that field,
 * while plain "ads.ids" takes present or absent and decides whether the asset exists at all. A
 * name or value that does not fit raises a ScriptError whose text gives the reason.
 */
#include "runner/script/ad_ids_setting.h"

#include <gtest/gtest.h>

#include "engine/resources.h"
#include "runner/script/script_error.h"

namespace {

using runner::AdIdsSetting;
using runner::Word;

TEST(AdIdsSettingTest, ChangesReachTheAssetThatALaunchInstalls) {
  const game::AdsIDS shipped;
  AdIdsSetting setting(shipped);
  // The flag in a Word tells whether it was quoted: true and false must be bare, so the quoted
  // "true" among the bad cases below is refused.
  setting.apply("ads.ids.OpenApp", {"false", false});
  setting.apply("ads.ids.testUnits.rewarded", {"test/rewarded-b", true});
  setting.apply("ads.ids.placementIdBanner", {"", true});
  engine::Resources resources;
  resources.add<game::AdsIDS>(game::AdsIDS::databaseName, shipped);
  // The shipped asset is already registered, so install() has to replace it for the load below to
  // see the changes.
  setting.install(resources);
  const game::AdsIDS* a = resources.load<game::AdsIDS>(game::AdsIDS::databaseName);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->OpenApp);
  EXPECT_EQ(a->testRewardedID, "test/rewarded-b");
  EXPECT_EQ(a->placementIdBanner, "");

  setting.apply("ads.ids", {"absent", false});
  // Installing again into the same resources must take away the asset that the first install put
  // there.
  setting.install(resources);
  EXPECT_FALSE(resources.contains(game::AdsIDS::databaseName));
}

TEST(AdIdsSettingTest, BadFieldsAndValuesAreScriptErrorsThatSayWhy) {
  struct Case {
    const char* name;
    Word value;
    const char* said;
  };
  const Case cases[] = {
      {"ads.ids.primaryInterstitialID", {"x", false}, "not a field of the \"Ad ids\" asset (adsEnabled, "},
      {"ads.ids.testUnits.video", {"x", false}, "not a field"},
      {"ads.ids.", {"x", false}, "not a field"},
      {"ads.ids.TestAds", {"yes", false}, "true or false, not \"yes\""},
      {"ads.ids.TestAds", {"true", true}, "true or false"},
      {"ads.ids", {"gone", false}, "present or absent, not \"gone\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const game::AdsIDS shipped;
    AdIdsSetting setting(shipped);
    try {
      setting.apply(c.name, c.value);
      // Reached when apply() returns without throwing; without it, an accepted bad value would
      // skip the catch block and pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const runner::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
  // A change to an absent asset would be lost when it comes back as shipped.
  const game::AdsIDS shipped;
  AdIdsSetting setting(shipped);
  setting.apply("ads.ids", {"absent", false});
  EXPECT_THROW(setting.apply("ads.ids.appOpenID", {"x", false}), runner::ScriptError);
}

}  // namespace
