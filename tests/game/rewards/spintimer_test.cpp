/*
 * Checks the daily spin reward: when it is due, how the wait is counted down and how the controls
 * follow. Taking a spin stores a due time one day ahead under "SavedDates"; opening the panel
 * reads it back and either collects or starts a countdown that ticks once a second. A rewarded
 * spin removes the stored time, which makes the reward due again. The tests move the simulated
 * clock or write the stored time themselves, then compare the text, the spin, watch and back
 * controls, and the store.
 */
#include "game/rewards/spintimer.h"

#include <gtest/gtest.h>

#include "engine/local_clock.h"
#include "engine/preference_store.h"
#include "game/audio/sound_manager.h"
#include "game/rewards/date_time_extension.h"
#include "support/reward_panels_fixture.h"
#include "platform/services/remote_config_service.h"
#include "support/run_fixture.h"

namespace {

using test_support::RewardPanelsFixture;

class SpintimerTest : public RewardPanelsFixture {
 protected:
  // Seconds on the simulated local clock, the one due times are reckoned in.
  std::int64_t now() { return engine().application().clock().now(); }
  bool spin_pressable() const { return timer->spinButton->get_component<engine::Button>()->interactable; }
  // Presses the real button, so it needs a due reward: on a locked control the click assertion
  // fails. The draw is fixed to keep the run repeatable; which slice it hits does not matter to
  // these tests.
  void spin_and_stop(int draw = 500) {
    engine().random().force_next(draw);
    ASSERT_TRUE(timer->spinButton->get_component<engine::Button>()->click());
    ASSERT_TRUE(run_until_stopped());
  }
  // Hiding first makes the second call a real activation, so the panel's opening runs again. The
  // frame after it lets the first-frame work finish.
  void reopen() {
    spinner_panel->set_active(false);
    spinner_panel->set_active(true);
    engine().run_frame();
  }
  const std::string& time_text() const { return timer->timeText->text; }
};

TEST_F(SpintimerTest, FirstOpeningIsDueAndTheGrantedSpinMustBeTaken) {
  open_wheel();
  EXPECT_TRUE(timer->ispining);
  EXPECT_EQ(time_text(), "Collect Reward!!");
  EXPECT_TRUE(timer->arrow->active_self());
  EXPECT_FALSE(watch->active_self());
  EXPECT_TRUE(spin_pressable());
  EXPECT_FALSE(timer->backbutton->interactable);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store.get_int("hidehand", -1), 0);

  spin_and_stop();
  EXPECT_TRUE(timer->backbutton->interactable);
}

TEST_F(SpintimerTest, ATakenSpinStartsTheCooldownWithTheHandHiddenUntilALaterOpening) {
  open_wheel();
  // Read right before the click with no frame between, so the stored due time can be compared to
  // the exact second.
  const std::int64_t taken = now();
  engine().random().force_next(500);
  ASSERT_TRUE(timer->spinButton->get_component<engine::Button>()->click());
  EXPECT_EQ(store.get_string("SavedDates"), engine::LocalClock::format_iso(taken + 24 * 3600));
  // The countdown shows its first second as already gone: a full day reads 23:59:59, and an hour
  // reads 0:59:59 further down.
  EXPECT_EQ(time_text(), "Wait For Reward \n23:59:59");
  EXPECT_FALSE(timer->arrow->active_self());
  EXPECT_EQ(store.get_int("handon"), 0);  // the countdown start that followed the spin used it up
  // False while the wheel is turning: this flag stands for a reward that is due, unlike
  // IsWheelSpinning().
  EXPECT_FALSE(timer->ispining);

  // While the reward is not due the spin control stays shown but locked, also after the wheel stops,
  // and the watch control offers the rewarded spin.
  ASSERT_TRUE(run_until_stopped());
  EXPECT_TRUE(timer->spinButton->active_self());
  EXPECT_FALSE(spin_pressable());
  EXPECT_TRUE(watch->active_self());
  EXPECT_FALSE(timer->arrow->active_self());
  // A direct call is held back as well.
  const int cash = store.get_int("Cash");
  // Bypasses the locked button; the handler itself has to refuse while the reward is not due.
  wheel->OnSpinButtonClick();
  EXPECT_FALSE(wheel->IsWheelSpinning());
  EXPECT_EQ(store.get_int("Cash"), cash);

  // A later opening during the wait shows the hand and leaves the back control free.
  store.set_string("SavedDates", engine::LocalClock::format_iso(now() + 3600));
  // The stored time now lies one hour ahead, and the countdown has to pick up this value rather
  // than the one from the spin.
  reopen();
  EXPECT_TRUE(timer->arrow->active_self());
  EXPECT_FALSE(timer->ispining);
  EXPECT_TRUE(timer->backbutton->interactable);
  EXPECT_FALSE(spin_pressable());
  EXPECT_EQ(time_text(), "Wait For Reward \n0:59:59");
}

TEST_F(SpintimerTest, CountdownFollowsTheLocalClock) {
  open_wheel();
  spin_and_stop();
  run_seconds(10.0);
  // The label takes 17 characters and "23:" three more. Minutes and seconds stay out of the check,
  // as they depend on how long the wheel turned.
  EXPECT_EQ(time_text().substr(0, 20), "Wait For Reward \n23:");

  // Set back an hour: the wait grows by an hour, and more than a day shows its hours part only.
  engine().application().clock().shift(-3600);
  // The text changes on one-second ticks, so 1.1 seconds lets the next one through.
  run_seconds(1.1);
  // About 24 hours and 59 minutes remain. The whole day is not shown, which leaves hour 0 and
  // minutes in the fifties.
  EXPECT_EQ(time_text().substr(0, 20), "Wait For Reward \n0:5");

  // Set forward past the due time: the next tick reads 0:0:0, the one after collects.
  engine().application().clock().shift(25 * 3600);
  // The wait stood just under 25 hours, so moving the clock by 25 puts the due time a few seconds
  // in the past.
  run_seconds(1.1);
  EXPECT_EQ(time_text(), "Wait For Reward \n0:0:0");
  run_seconds(1.1);
  EXPECT_EQ(time_text(), "Collect Reward!!");
  EXPECT_TRUE(timer->ispining);
  EXPECT_TRUE(spin_pressable());
  EXPECT_FALSE(watch->active_self());
  EXPECT_TRUE(timer->arrow->active_self());

  // The granted spin records the next due time again.
  const std::int64_t taken = now();
  spin_and_stop();
  // The day counts from the press, not from the moment the wheel stops: `taken` was read before
  // the spin ran.
  EXPECT_EQ(store.get_string("SavedDates"), engine::LocalClock::format_iso(taken + 24 * 3600));
  EXPECT_FALSE(spin_pressable());
}

TEST_F(SpintimerTest, OpeningPastTheDueTimeCollectsAtOnce) {
  store.set_string("SavedDates", "2026-12-31T23:59:59");  // a second before the simulated clock starts
  open_wheel();
  EXPECT_EQ(time_text(), "Collect Reward!!");
  EXPECT_TRUE(timer->ispining);
  EXPECT_TRUE(spin_pressable());
}

TEST_F(SpintimerTest, WatchingGrantsOneSpin) {
  open_wheel();
  // Uses up the first reward, so that the grant below starts from a running wait.
  spin_and_stop();
  ASSERT_TRUE(watch->active_self());
  // Called directly, without going through an ad.
  timer->watchtospin();
  // Removing the key is what makes the grant last: a missing time reads as now, so a later opening
  // finds the reward due.
  EXPECT_FALSE(store.has_key("SavedDates"));
  EXPECT_EQ(time_text(), "Collect Reward!!");
  EXPECT_FALSE(watch->active_self());
  EXPECT_TRUE(timer->arrow->active_self());  // "hidehand" is 0
  EXPECT_TRUE(spin_pressable());
  // Several ticks long; a countdown still running would have replaced the text by then.
  run_seconds(3.0);
  EXPECT_EQ(time_text(), "Collect Reward!!");  // no countdown runs any more

  const std::int64_t taken = now();
  spin_and_stop();
  EXPECT_EQ(store.get_string("SavedDates"), engine::LocalClock::format_iso(taken + 24 * 3600));
  EXPECT_FALSE(spin_pressable());
  EXPECT_TRUE(watch->active_self());

  // The next opening after a rewarded grant finds the reward due.
  timer->watchtospin();
  // The grant is still unused here, so this opening has no stored time to read.
  reopen();
  EXPECT_TRUE(timer->ispining);
  EXPECT_EQ(time_text(), "Collect Reward!!");
}

TEST_F(SpintimerTest, AnUnreadableDueTimeCountsAsDueWithOneWarning) {
  struct Case {
    const char* what;
    bool as_text;
    const char* text;
  };
  // One text in another layout, one in the right layout naming a day that does not exist, and one
  // value stored as an integer, for which `text` is not used.
  const Case cases[] = {{"another date format", true, "12/31/2027 11:59:59 PM"},
                        {"an impossible date", true, "2027-02-30T10:00:00"},
                        {"a number", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_run();  // a new run on the same save
    if (c.as_text)
      store.set_string("SavedDates", c.text);
    else
      store.set_int("SavedDates", 20270101);
    // Leaves the warnings of the opening alone to be counted.
    captured.clear();
    open_wheel();
    EXPECT_EQ(time_text(), "Collect Reward!!");
    EXPECT_TRUE(timer->ispining);
    ASSERT_EQ(warnings(), 1);
    for (const auto& e : captured.entries()) {
      if (e.level == engine::LogLevel::warning) {
        // The warning has to quote the key, so that the log tells which stored value was
        // unreadable.
        EXPECT_NE(e.text.find("\"SavedDates\""), std::string::npos) << e.text;
      }
    }
  }
}

TEST_F(SpintimerTest, TheDueTimeReadsBackToTheSecondUnderItsOwnKey) {
  launch();
  // One second short of a day, so a loss of seconds or a rounding to minutes would show.
  const std::int64_t due = now() + 86399;
  game::DateTimeExtension::SaveDates(engine(), due, "OtherDate");
  EXPECT_EQ(store.get_string("OtherDate"), engine::LocalClock::format_iso(due));
  // Saving and reading must agree on the key as well as the format: the default key stays absent,
  // as the next check shows.
  EXPECT_EQ(game::DateTimeExtension::GetSavedDates(engine(), "OtherDate"), due);
  EXPECT_EQ(game::DateTimeExtension::GetSavedDates(engine(), "SavedDates"), now());  // absent: now
}

TEST_F(SpintimerTest, LeavingEndsTheWelcomeAndGatesItsInterstitialRemotely) {
  open_wheel();
  spin_and_stop();
  for (bool remote_on : {false, true}) {
    SCOPED_TRACE(remote_on);
    // Setting a console value is not enough; it takes effect with the activation that follows.
    platform::RemoteConfigService::instance().set_console_value("Spiner_inter_ad_active_car_racing_zqv",
                                                                remote_on ? "true" : "false");
    platform::RemoteConfigService::instance().activate_console_values();
    // The back control hid the panel in the previous pass, so it has to be shown again.
    spinner_panel->set_active(true);
    captured.clear();
    ASSERT_TRUE(timer->backbutton->click());
    // Stored on leaving whether or not the remote switch is on; the switch decides about the ad
    // alone.
    EXPECT_EQ(store.get_int("Ad"), 1);
    EXPECT_FALSE(spinner_panel->active_self());
    EXPECT_FALSE(timer->audioSource->is_playing());
    EXPECT_EQ(game::SoundManager::instance->last_started(game::SoundManager::instance->bg_audio),
              game::Effects::MainMenu);
    EXPECT_EQ(captured.contains("Remote Ads"), remote_on);
  }
  // The service is reached through a shared instance, so the activated value would otherwise stay
  // for later tests.
  platform::RemoteConfigService::instance().forget_activated();
}

TEST_F(SpintimerTest, ThePanelsMusicReplacesTheMenuMusicOnItsFirstFrame) {
  launch();
  // Something must be playing first, or the final check would hold without the panel stopping
  // anything.
  game::SoundManager::instance->PlayAudioClip(game::Effects::MainMenu);
  spinner_panel->set_active(true);
  engine().run_frame();
  EXPECT_TRUE(timer->audioSource->is_playing());
  EXPECT_FALSE(game::SoundManager::instance->bg_audio->is_playing());
}

}  // namespace
