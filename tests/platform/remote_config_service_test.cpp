/*
 * Checks a remote config service that hands out values by key. The usual path runs from a value
 * set on the console, through a fetch, to an activation that makes it current for readers, and
 * info() tells how the last fetch ended. The service is one shared instance, so the fixture resets
 * it around each test. Time comes from the engine's clock, which tests shift to cross the throttle
 * and cache windows.
 */
#include "platform/services/remote_config_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/engine_fixture.h"

namespace {

using platform::ConfigInfo;
using platform::FetchFailureReason;
using platform::FetchOutcome;
using platform::FetchTask;
using platform::LastFetchStatus;
using platform::RemoteConfigService;

constexpr const char* kKey = "Home_inter_ad_active_car_racing_zqv";

// The service in a run whose wall clock starts at 2027-01-01T00:00:00; answers arrive a frame later.
class RemoteConfigServiceTest : public test_support::EngineFixture {
 protected:
  // The engine must exist before a test body runs, because start() reads engine_ptr directly and
  // does not build one.
  void SetUp() override {
    service.reset();
    engine();
  }
  void TearDown() override { service.reset(); }

  // Runs frames until the callback has delivered the task, at most 600 of them. If none arrives,
  // the expectation fails and a default task goes back, so the test never reads an empty optional.
  FetchTask fetch(double cache_expiration = 0.0) {
    std::optional<FetchTask> task;
    service.fetch_async(cache_expiration, [&task](FetchTask t) { task = t; });
    for (int i = 0; i < 600 && !task; ++i) engine().run_frame();
    EXPECT_TRUE(task.has_value());
    return task.value_or(FetchTask{});
  }
  bool activate() {
    bool activated = false;
    service.activate_async([&activated](bool a) { activated = a; });
    engine().run_frame();  // the service answers on its own thread, alongside the frame
    return activated;
  }
  std::int64_t start() const { return engine_ptr->application().clock().now(); }

  RemoteConfigService& service = RemoteConfigService::instance();
};

TEST_F(RemoteConfigServiceTest, EachOutcomeEndsTheTaskAndFillsTheLastFetchInformationItsWay) {
  struct Case {
    FetchOutcome outcome;
    bool canceled;
    bool faulted;
    LastFetchStatus status;
    FetchFailureReason reason;
    bool activates;
  };
  for (const Case& c : {
           Case{FetchOutcome::ok, false, false, LastFetchStatus::success, FetchFailureReason::invalid, true},
           Case{FetchOutcome::error, false, true, LastFetchStatus::failure, FetchFailureReason::error, false},
           Case{FetchOutcome::throttled, false, true, LastFetchStatus::failure, FetchFailureReason::throttled,
                false},
           Case{FetchOutcome::pending, false, false, LastFetchStatus::pending, FetchFailureReason::invalid,
                false},
           Case{FetchOutcome::cancel, true, false, LastFetchStatus::failure, FetchFailureReason::invalid,
                false},
       }) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // Without this, the successful first case would leave an active value and a throttle window to
    // the next one.
    service.reset();
    service.set_console_value(kKey, "true");
    service.set_fetch_outcome(c.outcome);
    // Taken before the fetch, since fetch() itself runs frames.
    const std::int64_t asked = start();
    const FetchTask task = fetch();
    EXPECT_EQ(task.is_canceled, c.canceled);
    EXPECT_EQ(task.is_faulted, c.faulted);
    const ConfigInfo info = service.info();
    EXPECT_EQ(info.last_fetch_status, c.status);
    EXPECT_EQ(info.last_fetch_failure_reason, c.reason);
    if (c.outcome == FetchOutcome::ok) {
      EXPECT_EQ(info.fetch_time, asked);
    }
    if (c.outcome == FetchOutcome::throttled) {
      EXPECT_EQ(info.throttled_end_time, asked + 60);
    }
    EXPECT_EQ(service.value(kKey), "");  // nothing is active before an activation
    EXPECT_EQ(activate(), c.activates);
    EXPECT_EQ(service.value(kKey), c.activates ? "true" : "");
  }
}

// The window counts from the first fetch, at T. At T+59 a fetch is refused and the end still reads
// T+60; one more second reaches that end and the next fetch succeeds.
TEST_F(RemoteConfigServiceTest, TheServiceThrottlesASecondFetchWithinItsWindowAndTheOldValuesStay) {
  service.set_console_value(kKey, "1");
  const std::int64_t first = start();
  ASSERT_FALSE(fetch().is_faulted);
  ASSERT_TRUE(activate());

  service.set_console_value(kKey, "0");
  engine().application().clock().shift(59);
  EXPECT_TRUE(fetch().is_faulted);
  EXPECT_EQ(service.info().last_fetch_failure_reason, FetchFailureReason::throttled);
  EXPECT_EQ(service.info().throttled_end_time, first + RemoteConfigService::kThrottleWindowSeconds);
  // The refused fetch brought nothing to activate, so "1" stays current although the console
  // already holds "0".
  EXPECT_FALSE(activate());
  EXPECT_EQ(service.value(kKey), "1");

  engine().application().clock().shift(1);
  EXPECT_FALSE(fetch().is_faulted);
  EXPECT_TRUE(activate());
  EXPECT_EQ(service.value(kKey), "0");
  // The refused fetch counts as sent, because the service itself turned it down.
  EXPECT_EQ(service.fetches_sent(), 3);
}

// Ten seconds is well inside the 3600 allowed for the cache, so the second fetch succeeds on the
// values already held and the later "no" does not reach the reader.
TEST_F(RemoteConfigServiceTest, AFreshCacheAnswersWithoutAskingTheService) {
  service.set_console_value(kKey, "yes");
  ASSERT_FALSE(fetch(3600).is_faulted);
  service.set_console_value(kKey, "no");
  engine().application().clock().shift(10);
  EXPECT_FALSE(fetch(3600).is_faulted);  // inside the throttle window, but the service is not asked
  EXPECT_EQ(service.fetches_sent(), 1);
  EXPECT_TRUE(activate());
  EXPECT_EQ(service.value(kKey), "yes");
}

TEST_F(RemoteConfigServiceTest, TheLatencyDelaysOnlyTheFetchAnswer) {
  service.set_fetch_latency(0.5);
  engine().run_frame();
  std::optional<std::uint64_t> answered;
  auto& queue = engine().main_thread();
  // The answer may come on another thread, so the callback posts the frame count read to the main
  // one. Asked after frame 1, with 0.5 s being 30 frames at 60 a second, it is seen at frame 31.
  service.fetch_async(0.0, [&](FetchTask) { queue.post([&] { answered = engine().time().frame_count(); }); });
  engine().run_frames(29);
  EXPECT_FALSE(answered);
  engine().run_frame();
  EXPECT_EQ(answered, 31u);
}

TEST_F(RemoteConfigServiceTest, ANewRunForgetsTheClientButNotTheConsoleOrTheThrottle) {
  service.set_console_value(kKey, "on");
  bool defaulted = false;
  service.set_defaults_async({{"other", "t"}}, [&defaulted] { defaulted = true; });
  engine().run_frame();
  EXPECT_TRUE(defaulted);
  EXPECT_EQ(service.value("other"), "t");  // a default reads while no value is active
  ASSERT_FALSE(fetch().is_faulted);
  ASSERT_TRUE(activate());

  // Drops the client's active values and defaults and leaves the last fetch status at failure.
  service.forget_activated();
  EXPECT_EQ(service.value(kKey), "");
  EXPECT_EQ(service.value("other"), "");
  EXPECT_EQ(service.info().last_fetch_status, LastFetchStatus::failure);
  EXPECT_FALSE(activate());
  EXPECT_TRUE(fetch().is_faulted);  // the service still remembers the fetch it answered
}

// boolean() has three answers: true, false, and nullopt for text it does not recognise. The whole
// text must match, so a leading space or extra letters are not forgiven.
TEST_F(RemoteConfigServiceTest, AValueReadsAsABooleanWholeAndInAnyCase) {
  struct Case {
    const char* value;
    std::optional<bool> reads;
  };
  for (const Case& c :
       {Case{"1", true}, Case{"true", true}, Case{"TRUE", true}, Case{"t", true}, Case{"Yes", true},
        Case{"y", true}, Case{"On", true}, Case{"0", false}, Case{"false", false}, Case{"F", false},
        Case{"no", false}, Case{"N", false}, Case{"OFF", false}, Case{"", false}, Case{"maybe", std::nullopt},
        Case{"2", std::nullopt}, Case{" true", std::nullopt}, Case{"truely", std::nullopt}}) {
    SCOPED_TRACE(c.value);
    service.set_console_value(kKey, c.value);
    // Makes the console values current without a fetch, so the cases do not run into the throttle.
    service.activate_console_values();
    EXPECT_EQ(service.boolean(kKey), c.reads);
  }
  EXPECT_EQ(service.boolean("never_delivered"), false);
}

}  // namespace
