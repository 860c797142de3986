/*
 * Loads the advertising settings from ads.json and checks both the shipped file and small
 * hand-written ones. The written files go through a folder that SetUp() creates and TearDown()
 * deletes, and error_of() turns a failed load into its message. Together the tests fix that absent
 * keys fall back to defaults while unknown keys and wrong types are errors.
 */
#include "game/content/ads_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources.h"
#include "game/content/content_error.h"

namespace {

using game::AdsContent;

class AdsContentTest : public ::testing::Test {
 protected:
  // One folder per process: ctest runs this suite's tests at once, and they may start in the same
  // millisecond.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ads_content_test_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // reads it.
  void write(const std::string& json) { std::ofstream(dir / "ads.json") << json; }
  std::string error_of(const std::string& json) {
    write(json);
    try {
      AdsContent::load(dir.string());
    } catch (const game::ContentError& e) {
      return e.what();
    }
    // A load that succeeds gives an empty message, in which the searches below find nothing, so a
    // mistake that goes unnoticed fails its test.
    return "";
  }
};

TEST_F(AdsContentTest, TheShippedAssetLoadsWithEveryUnitAndRegistersAsAdIds) {
  const AdsContent c = AdsContent::load(RACER_TEST_CONTENT);
  const game::AdsIDS& a = c.ids();
  for (const std::string* unit :
       {&a.primaryIntertestialID, &a.primaryIntertestialMmID, &a.primaryIntertestialIDForLs,
        &a.primaryIntertestialIDForPp, &a.primaryRewadedAdId, &a.primaryRewardedIntersitialID, &a.appOpenID,
        &a.primaryAdeptiveBannerID, &a.primaryBigBannerID, &a.primaryBannerIDsmallnew, &a.primaryBannerID,
        &a.secondaryGameID, &a.InterstialPlaceMentID, &a.RewardedPlacementId, &a.testInterstitialID,
        &a.testBannerID, &a.testRewardedID, &a.testAppOpenID, &a.testRewardedInterstitialID})
    EXPECT_FALSE(unit->empty());
  engine::Resources resources;
  c.register_resources(resources);
  // A fatal check, because the next line dereferences the same lookup.
  ASSERT_NE(resources.load<game::AdsIDS>("Ad ids"), nullptr);
  EXPECT_EQ(resources.load<game::AdsIDS>("Ad ids")->appOpenID, a.appOpenID);
}

TEST_F(AdsContentTest, AbsentKeysKeepTheDefaultsAndMistakesNameTheirField) {
  write(R"({"TestAds": false})");
  const game::AdsIDS a = AdsContent::load(dir.string()).ids();
  EXPECT_FALSE(a.TestAds);
  EXPECT_TRUE(a.OpenApp);
  EXPECT_EQ(a.placementIdBanner, "Banner_Android");

  // The key differs from primaryIntertestialID by its spelling: an unknown key is refused, so a
  // typing mistake can't silently leave a default in force.
  EXPECT_NE(error_of(R"({"primaryIntersitialID": "x"})").find("primaryIntersitialID: not a field"),
            std::string::npos);
  EXPECT_NE(error_of(R"({"OpenApp": "yes"})").find("OpenApp: expected true or false"), std::string::npos);
  EXPECT_NE(error_of(R"({"testUnits": {"video": "x"}})").find("testUnits.video: not a test unit"),
            std::string::npos);
  EXPECT_NE(error_of(R"({"appOpenID": 7})").find("ads.json: appOpenID: expected text"), std::string::npos);
}

}  // namespace
