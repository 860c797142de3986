/*
 * Runs the game from its GDPR scene and checks how ServicesInitializer starts the services client,
 * the remote configuration and the crash reporter. Where a test needs special conditions it sets
 * them on the platform services first; start() then reaches the scene with the starter, and
 * stepping the engine lets fetch results arrive. Outcomes are read back from the captured log and
 * from the service singletons, which the tests share with the game.
 */
#include "game/ads/services_initializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/startup_fixture.h"
#include "platform/services/crash_reporter.h"

namespace {

using game::ServicesInitializer;
using platform::FetchOutcome;
using platform::RemoteConfigService;

class ServicesInitializerTest : public test_support::StartupFixture {
 protected:
  // The first scene of a run, which holds the starter, once the consent step has moved on.
  ServicesInitializer& start() {
    // A new launch happens at each call, so a test may call start() in a loop; whatever the
    // start-up must see, such as the dependency status, has to be set before.
    launch("GDPR");
    EXPECT_TRUE(run_until_scene("AdsInitialization", 1.0));
    EXPECT_NE(ServicesInitializer::instance, nullptr);
    return *ServicesInitializer::instance;
  }
  // The remote-configuration lines, in order; other long-lived objects log too.
  std::vector<std::string> fetch_lines() const {
    std::vector<std::string> out;
    for (const auto& e : captured.entries())
      if (e.text.find("Fetch") != std::string::npos || e.text.find("Remote data") != std::string::npos)
        out.push_back(e.text);
    return out;
  }
  RemoteConfigService& remote = RemoteConfigService::instance();
};

TEST_F(ServicesInitializerTest, AvailableDependenciesStartTheClientWithNoDefaultsAndFatalCrashes) {
  start();
  EXPECT_TRUE(platform::ServicesApp::instance().started());
  EXPECT_EQ(remote.defaults_set(), 1);
  EXPECT_EQ(remote.value("Home_inter_ad_active_car_racing_zqv"), "");
  EXPECT_TRUE(platform::CrashReporter::instance().report_uncaught_exceptions_as_fatal());
  // The field still reads unavailable_other after a successful start, so it can't be used to tell
  // whether the client runs.
  EXPECT_EQ(ServicesInitializer::instance->dependencyStatus, platform::DependencyStatus::unavailable_other);
}

TEST_F(ServicesInitializerTest, MissingDependenciesAreLoggedAndNothingIsStartedButFetchesStillWork) {
  platform::ServicesApp::instance().set_dependencies(platform::DependencyStatus::unavailable_missing);
  ServicesInitializer& services = start();
  EXPECT_TRUE(
      logged("Could not resolve all service dependencies: unavailable_missing", engine::LogLevel::error));
  EXPECT_FALSE(platform::ServicesApp::instance().started());
  EXPECT_EQ(remote.defaults_set(), 0);
  EXPECT_FALSE(platform::CrashReporter::instance().report_uncaught_exceptions_as_fatal());

  services.FetchDataAsync();
  engine().run_frames(2);
  EXPECT_TRUE(logged("Fetch completed successfully!"));
}

TEST_F(ServicesInitializerTest, EachFetchOutcomeWritesItsLines) {
  struct Case {
    FetchOutcome outcome;
    std::vector<std::string> lines;
  };
  // Error and throttled share their second line and differ in the third; a pending result is first
  // logged as completed; a cancelled one stops after two lines.
  for (const Case& c : {
           Case{FetchOutcome::ok,
                {"Fetching data...", "Fetch completed successfully!",
                 "Remote data loaded and ready (last fetch time 2027-01-01T00:00:00)."}},
           Case{FetchOutcome::error,
                {"Fetching data...", "Fetch encountered an error.", "Fetch failed for unknown reason"}},
           Case{FetchOutcome::throttled,
                {"Fetching data...", "Fetch encountered an error.",
                 "Fetch throttled until 2027-01-01T00:01:00"}},
           Case{FetchOutcome::pending,
                {"Fetching data...", "Fetch completed successfully!", "Latest Fetch call still pending."}},
           Case{FetchOutcome::cancel, {"Fetching data...", "Fetch canceled."}},
       }) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    remote.reset();
    remote.set_fetch_outcome(c.outcome);
    ServicesInitializer& services = start();
    // Drops what the launch logged, so that the exact comparison below sees just the lines of this
    // one fetch.
    captured.clear();
    services.FetchDataAsync();
    engine().run_frames(3);
    EXPECT_EQ(fetch_lines(), c.lines);
  }
}

TEST_F(ServicesInitializerTest, SwitchesTurnOnOnlyOnceActivatedAndASecondMenuStartIsThrottled) {
  const std::string key = "Levels_inter_ad_active_car_racing_zqv";
  remote.set_console_value(key, "TRUE");
  remote.set_fetch_latency(1.0);
  ServicesInitializer& services = start();
  services.FetchDataAsync();
  // With a latency of 1.0 s the switch is still off at 0.9 s and on at 1.1 s.
  run_seconds(0.9);
  EXPECT_FALSE(remote.boolean(key).value_or(false));
  run_seconds(0.2);
  EXPECT_TRUE(remote.boolean(key).value_or(false));

  remote.set_console_value(key, "0");
  services.FetchRemoteConfig();
  // Long enough for a fetch of 1.0 s to finish, so "0" would have replaced the old value if the
  // second fetch had gone through.
  run_seconds(1.1);
  EXPECT_TRUE(logged("Fetch throttled until 2027-01-01T00:01:00"));
  EXPECT_TRUE(remote.boolean(key).value_or(false));  // the activated values stay in force
}

TEST_F(ServicesInitializerTest, TheStarterSurvivesSceneLoadsAndALaterCopyRemovesItself) {
  ServicesInitializer& first = start();
  engine().load_scene("GDPR");
  engine().run_frames(2);
  EXPECT_EQ(ServicesInitializer::instance, &first);
  EXPECT_EQ(engine().find_objects_of_type<ServicesInitializer>().size(), 1u);
  EXPECT_EQ(remote.defaults_set(), 1);  // the copy started nothing

  engine_ptr.reset();  // the run ends as a crash would, without destruction hooks
  // The static pointer has to be cleared on this path too, or it would point at a destroyed
  // starter; `first` dangles from here on.
  EXPECT_EQ(ServicesInitializer::instance, nullptr);
}

}  // namespace
