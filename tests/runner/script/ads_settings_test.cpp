/*
 * Follows an ads setting, given as a name and a text value, into the simulated networks' state in
 * AdWorld, and reads shown counts back out by kind name. apply_ads_setting() answers true for a
 * name it handled and false for a name outside the ads group, and throws ScriptError for an ads
 * name or value it does not know. AdWorld is one instance shared by the whole process, so what one
 * test sets would be seen by the next.
 */
#include "runner/script/ads_settings.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_world.h"
#include "runner/script/script_error.h"

namespace {

using platform::AdWorld;

// Resetting on both sides keeps a test from seeing state left by earlier ones and from leaving its
// own behind.
class AdsSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { AdWorld::instance().reset(); }
  void TearDown() override { AdWorld::instance().reset(); }
};

TEST_F(AdsSettingsTest, EachSettingReachesTheNetworksWorld) {
  EXPECT_TRUE(runner::apply_ads_setting("ads.primary.fill", "0.25"));
  // Latency is kept in seconds, so 250ms reads back as 0.25.
  EXPECT_TRUE(runner::apply_ads_setting("ads.primary.latency", "250ms"));
  EXPECT_TRUE(runner::apply_ads_setting("ads.primary.reward", "skip"));
  EXPECT_TRUE(runner::apply_ads_setting("ads.primary.open", "fail"));
  EXPECT_TRUE(runner::apply_ads_setting("ads.secondary.init", "false"));
  EXPECT_TRUE(runner::apply_ads_setting("ads.secondary.fill", "0"));
  EXPECT_TRUE(runner::apply_ads_setting("ads.secondary.result", "unknown"));
  // Read after all the calls, so the checks also show that no setting undid an earlier one: a
  // secondary fill of 0 leaves the primary fill at 0.25.
  const auto s = AdWorld::instance().settings();
  EXPECT_DOUBLE_EQ(s.primary_fill, 0.25);
  EXPECT_DOUBLE_EQ(s.primary_latency, 0.25);
  EXPECT_FALSE(s.primary_reward);
  EXPECT_FALSE(s.primary_open);
  EXPECT_FALSE(s.secondary_init);
  EXPECT_DOUBLE_EQ(s.secondary_fill, 0.0);
  EXPECT_EQ(s.secondary_result, platform::ShowCompletionState::unknown);
  EXPECT_FALSE(runner::apply_ads_setting("net.reachable", "none"));
}

TEST_F(AdsSettingsTest, BadValuesAndUnknownNamesAreScriptErrors) {
  // Fills of 1.5 and 2 lie above the range and -0.1 below it; a latency needs a unit and no minus
  // sign; the last two entries fail by their names, not their values.
  const std::pair<const char*, const char*> bad[] = {
      {"ads.primary.fill", "1.5"},    {"ads.primary.fill", "-0.1"},   {"ads.primary.fill", "most"},
      {"ads.primary.latency", "5"},   {"ads.primary.latency", "-1s"}, {"ads.primary.reward", "yes"},
      {"ads.primary.open", "true"},   {"ads.secondary.init", "1"},    {"ads.secondary.fill", "2"},
      {"ads.secondary.result", "ok"}, {"ads.primary.rate", "1"},      {"ads.tertiary.fill", "1"},
  };
  for (const auto& [name, value] : bad) {
    SCOPED_TRACE(std::string(name) + " " + value);
    EXPECT_THROW(runner::apply_ads_setting(name, value), runner::ScriptError);
  }
}

TEST_F(AdsSettingsTest, ShownCountsByKindName) {
  AdWorld::instance().record_shown(platform::AdKind::rewarded_interstitial);
  AdWorld::instance().record_shown(platform::AdKind::rewarded_interstitial);
  EXPECT_EQ(runner::ads_shown("rewarded-interstitial"), 2u);
  EXPECT_EQ(runner::ads_shown("app-open"), 0u);
  for (const char* kind : {"interstitial", "rewarded", "secondary-interstitial", "secondary-rewarded"})
    EXPECT_EQ(runner::ads_shown(kind), 0u) << kind;
  // An unknown kind throws instead of answering 0, so a misspelt name cannot pass for an ad that
  // was not shown.
  EXPECT_THROW(runner::ads_shown("banner"), runner::ScriptError);
}

}  // namespace
