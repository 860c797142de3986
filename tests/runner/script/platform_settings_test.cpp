/*
 * Applies start-up settings given as text, then calls the simulated consent library, remote config
 * and services app to see that their answers changed. apply_startup_setting() returns true for a
 * name it handled and false for one it leaves to the rest of the runner; it throws ScriptError for
 * a bad value, or for an unknown consent or services name. The platform objects are shared
 * instances, so a setting outlasts the test that made it unless it is reset.
 */
#include "runner/script/platform_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/consent/consent_library.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/services_app.h"
#include "runner/script/script_error.h"

namespace {

using runner::apply_startup_setting;

class PlatformSettingsTest : public ::testing::Test {
 protected:
  // Without the reset, the cancelled fetch and missing dependencies set below could carry over
  // into later tests of the same process.
  void TearDown() override { runner::reset_startup_platform(); }
};

TEST_F(PlatformSettingsTest, EachSettingReachesItsSimulation) {
  auto& consent = platform::ConsentLibrary::instance();
  // The status shows only after an update succeeds: the failed update leaves it unknown, and the
  // next one turns the same 3 into obtained.
  EXPECT_TRUE(apply_startup_setting("consent.status", "3"));
  EXPECT_TRUE(apply_startup_setting("consent.update", "error"));
  consent.update_consent_info({}, [](auto) {});
  EXPECT_EQ(consent.consent_status(), platform::ConsentStatus::unknown);  // the update failed
  EXPECT_TRUE(apply_startup_setting("consent.update", "ok"));
  consent.update_consent_info({}, [](auto) {});
  EXPECT_EQ(consent.consent_status(), platform::ConsentStatus::obtained);
  EXPECT_TRUE(apply_startup_setting("consent.form", "missing"));
  EXPECT_FALSE(consent.is_consent_form_available());

  auto& remote = platform::RemoteConfigService::instance();
  EXPECT_TRUE(apply_startup_setting("remote.fetch", "cancel"));
  platform::FetchTask task;
  remote.fetch_async(0.0, [&task](platform::FetchTask t) { task = t; });  // no run: answered at once
  EXPECT_TRUE(task.is_canceled);
  EXPECT_TRUE(apply_startup_setting("remote.latency", "250ms"));

  EXPECT_TRUE(apply_startup_setting("services.deps", "missing"));
  // Starts at a value other than the expected one, so the check fails if the callback has not run
  // by the time the call returns.
  platform::DependencyStatus status = platform::DependencyStatus::available;
  platform::ServicesApp::instance().check_and_fix_dependencies_async([&status](auto s) { status = s; });
  EXPECT_EQ(status, platform::DependencyStatus::unavailable_missing);
}

TEST_F(PlatformSettingsTest, OtherNamesAreLeftToTheRunnerAndBadValuesAreScriptErrors) {
  // Remote names other than the runner's own, such as fetch and latency, come back as false
  // instead of throwing, so a remote value's name is not mistaken for a misspelt setting.
  EXPECT_FALSE(apply_startup_setting("remote.Home_inter_ad_active_car_racing_zqv", "true"));
  EXPECT_FALSE(apply_startup_setting("net.reachable", "none"));
  EXPECT_FALSE(apply_startup_setting("ads.primary.fill", "1"));
  // Status 3 is accepted in the test above and 4 is refused here, which pins the upper end of the
  // range; latency 5 is refused for want of a unit.
  for (const auto& [name, value] : {std::pair{"consent.status", "4"}, std::pair{"consent.status", "-1"},
                                    std::pair{"consent.status", "two"}, std::pair{"consent.update", "fail"},
                                    std::pair{"consent.form", "shown"}, std::pair{"consent.region", "eea"},
                                    std::pair{"remote.fetch", "slow"}, std::pair{"remote.latency", "5"},
                                    std::pair{"services.deps", "3"}, std::pair{"services.crash", "fatal"}}) {
    SCOPED_TRACE(std::string(name) + " " + value);
    EXPECT_THROW(apply_startup_setting(name, value), runner::ScriptError);
  }
}

}  // namespace
