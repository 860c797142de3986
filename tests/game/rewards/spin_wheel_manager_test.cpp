/*
 * Drives the prize wheel through simulated frames and checks which slice a draw hits, where the
 * wheel stops and what it pays. Slice weights and a forced draw value decide the outcome before a
 * spin starts, through Spin() directly or through the button handler that also involves the timer
 * panel. The wheel then turns frame by frame until it stops, pays at once and shows the result
 * panel two seconds later. Each test opens the wheel first, and tests that spin repeatedly through
 * the handler get a new grant from watchtospin() each time.
 */
#include "game/rewards/spin_wheel_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/preference_store.h"
#include "support/reward_panels_fixture.h"

namespace {

using test_support::RewardPanelsFixture;

class SpinWheelManagerTest : public RewardPanelsFixture {
 protected:
  // Slices that remain keep their other settings. The slice angle is not touched, so a test that
  // changes the number of slices has to set itemDegree as well.
  void set_weights(const std::vector<int>& weights) {
    wheel->items.resize(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i) wheel->items[i].chance = weights[i];
  }
  // How many of the thousand draw values land on each slice.
  std::vector<int> draw_counts() {
    // Goes through the real Spin() for each draw value and reads the slice chosen at the start, so
    // no frames have to run.
    std::vector<int> counts(wheel->items.size(), 0);
    for (int r = 0; r < 1000; ++r) {
      engine().random().force_next(r);
      EXPECT_TRUE(wheel->Spin());
      // at() throws on a slice outside the wheel. A negative index becomes a huge one in the cast
      // and throws too.
      ++counts.at(static_cast<std::size_t>(wheel->selectedItem));
      // Ends the spin by hand, so the next draw value meets an idle wheel.
      wheel->isSpinning = false;
    }
    return counts;
  }
  // Forces the middle one of the draw values that land on `slice` with the wheel's weights.
  void spin_to(int slice) {
    // A failed ASSERT here returns from this helper alone; the calling test goes on.
    std::vector<int> hits;
    // draw() gets the wheel's own slices, so the answer holds for the weights set at this moment.
    for (int r = 0; r < 1000; ++r)
      if (game::SpinWheelManager::draw(wheel->items, r) == slice) hits.push_back(r);
    ASSERT_FALSE(hits.empty()) << "no draw lands on slice " << slice;
    // With 84 matching values this forces the one at index 42.
    engine().random().force_next(hits[hits.size() / 2]);
    // The handler holds a spin back while the reward is not due, so the caller needs a granted
    // spin.
    wheel->OnSpinButtonClick();
    ASSERT_TRUE(wheel->IsWheelSpinning());
    ASSERT_EQ(wheel->selectedItem, slice);
  }
  static float z_angle(const engine::SceneObject* o) { return o->transform().local_euler_angles().z; }
};

TEST_F(SpinWheelManagerTest, DrawValuesSplitByWeight) {
  open_wheel();
  struct Case {
    std::vector<int> weights;
    std::vector<int> counts;
  };
  // A thousand values over twelve equal weights give 83 each with 4 left over, hence four slices
  // with 84. Weights 1, 0, 3 sum to 4, so the first slice gets 1000 * 1/4 = 250, the last 750, and
  // a zero weight gets nothing.
  const Case cases[] = {
      // Equal weights: slices 0, 3, 5 and 9 take 84 values, the others 83.
      {std::vector<int>(12, 1), {84, 83, 83, 84, 83, 84, 83, 83, 83, 84, 83, 83}},
      {{1, 0, 3}, {250, 0, 750}},
      {{0, 0, 5, 0}, {0, 0, 1000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.weights));
    set_weights(c.weights);
    // Keeps the slices filling the whole circle: 30 degrees for twelve, 120 for three.
    wheel->itemDegree = 360.0f / static_cast<float>(c.weights.size());
    EXPECT_EQ(draw_counts(), c.counts);
  }
}

TEST_F(SpinWheelManagerTest, ZeroWeightsRefuseWithOneErrorAndReleaseTheBackControl) {
  open_wheel();
  ASSERT_FALSE(timer->backbutton->interactable);  // a granted spin locks it
  set_weights(std::vector<int>(12, 0));
  // Drops what opening the panel logged, so the count below belongs to the click.
  captured.clear();
  wheel->OnSpinButtonClick();
  EXPECT_FALSE(wheel->IsWheelSpinning());
  int errors = 0;
  for (const auto& e : captured.entries()) errors += e.level == engine::LogLevel::error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(timer->backbutton->interactable);
  // As for every refused spin, the panel still takes the granted spin.
  EXPECT_TRUE(store.has_key("SavedDates"));
}

TEST_F(SpinWheelManagerTest, EverySliceStopsWithItsMiddleUnderThePointer) {
  open_wheel();
  const float frame = 1.0f / 60.0f;
  // Reversing mirrors the angle shown but not the bookkeeping: finalRotation is expected to be
  // -middle both ways.
  for (bool reverse : {false, true}) {
    wheel->reverseWheelRotation = reverse;
    for (int slice = 0; slice < 12; ++slice) {
      SCOPED_TRACE(::testing::Message() << "slice " << slice << (reverse ? " reversed" : ""));
      timer->watchtospin();  // grants the next spin
      // The play count runs on from spin to spin, so a difference is taken. Seven turns enter 7 *
      // 12 = 84 slices and the part turn enters slice + 1 more: slice 3 makes 88 ticks.
      const auto ticks = wheel->beepAudio->plays();
      spin_to(slice);
      ASSERT_TRUE(run_until_stopped());
      // The stop comes on the first frame at or past the slice's middle.
      const float overshoot = wheel->finalRotation - wheel->rotationSpin;
      // Rotation counts downwards, so a wheel past its target has the smaller value: target -15
      // and rest -15.5 give 0.5.
      EXPECT_GE(overshoot, 0.0f);
      // The last frames run at the stop speed, so the overshoot stays below one frame's travel
      // plus five percent. At 40 degrees a second that is 40 / 60 * 1.05 = 0.7 degrees.
      EXPECT_LT(overshoot, 1.05f * wheel->minSpinSpeed * frame);
      // Slice 0 has its middle at 15 degrees, slice 11 at 345.
      const float middle = 30.0f * (static_cast<float>(slice) + 0.5f);
      // Euler angles read back as positive, so slice 0 rests at 345 degrees forwards and at 15
      // reversed.
      const float rest = reverse ? middle : 360.0f - middle;
      EXPECT_FLOAT_EQ(wheel->finalRotation, -middle);
      EXPECT_NEAR(z_angle(wheel->wheel), rest, 1.05 * wheel->minSpinSpeed * frame);
      EXPECT_EQ(wheel->mSpinCount, wheel->spinRounds);
      // Five turns at full speed, two slowing down, then the part turn: one tick per slice entered.
      EXPECT_EQ(wheel->beepAudio->plays() - ticks, static_cast<std::uint64_t>(85 + slice));
      // Outlasts the two-second delay of the result panel, so one slice's result cannot appear
      // during the next spin.
      run_seconds(2.5);
    }
  }
}

TEST_F(SpinWheelManagerTest, TheFlapSwingsOverTheFirstQuarterOfEachSlice) {
  open_wheel();
  wheel->itemDegree = 30.0f;
  struct Case {
    float rotation;
    float flap;  // degrees, in [0, 360)
  };
  // The flap turns 6 degrees per degree of wheel: 3.75 into a slice gives 22.5, and 7.5, a quarter
  // of 30, gives the peak of 45. It then falls back, to 22.5 at 11.25, and is at rest by 20. At
  // 37.5 the wheel is 7.5 into the second slice, so the peak comes again.
  const Case cases[] = {{0.0f, 0.0f},     {-3.75f, 22.5f}, {-7.5f, 45.0f},
                        {-11.25f, 22.5f}, {-20.0f, 0.0f},  {-37.5f, 45.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    wheel->rotationSpin = c.rotation;
    wheel->AdjustHandleRotation();
    // Folds the angle into [0, 360), so a flap at rest compares as 0 even when it reads 360.
    EXPECT_NEAR(std::fmod(z_angle(wheel->handle) + 360.0f, 360.0f), c.flap, 1e-3);
  }
  wheel->reverseHandleRotation = true;
  wheel->rotationSpin = -3.75f;
  wheel->AdjustHandleRotation();
  EXPECT_NEAR(z_angle(wheel->handle), 360.0f - 22.5f, 1e-3);
}

TEST_F(SpinWheelManagerTest, PrizesArePaidWhenTheWheelStopsAndShownTwoSecondsLater) {
  struct Case {
    int slice;
    int coins;
    const char* line;
    bool confetti;
  };
  const Case cases[] = {{1, 0, "Better Luck Next Time", false},
                        {10, 25000, "You Won 25000 coins", true},
                        {0, 1000, "You Won 1000 coins", true}};
  open_wheel();
  // The balance carries over between cases: 40 after slice 1, 25040 after slice 10 and 26040 after
  // slice 0.
  store.set_int("Cash", 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slice);
    timer->watchtospin();
    const int before = store.get_int("Cash");
    spin_to(c.slice);
    const auto particles = wheel->happyParticle->plays();
    const auto wins = wheel->winAudio->plays();
    ASSERT_TRUE(run_until_stopped());
    EXPECT_EQ(store.get_int("Cash"), before + c.coins);
    EXPECT_EQ(wheel->sorry, !c.confetti);
    // Particles and the win sound play for the losing slice too; the confetti and the text tell
    // the results apart.
    EXPECT_EQ(wheel->happyParticle->plays(), particles + 1);
    EXPECT_EQ(wheel->winAudio->plays(), wins + 1);
    EXPECT_TRUE(timer->backbutton->interactable);
    // 1.9 and then 0.2 more seconds put the two-second delay between the two checks.
    run_seconds(1.9);
    EXPECT_FALSE(timer->congratspanel->active_self());
    run_seconds(0.2);
    EXPECT_TRUE(timer->congratspanel->active_self());
    EXPECT_EQ(timer->confetti->active_self(), c.confetti);
    EXPECT_EQ(timer->coinstext->text, c.line);
    // The result panel's close control: music again, the no-prize mark cleared, the panel and its
    // confetti put away for the next result.
    const auto music = timer->audioSource->plays();
    ASSERT_TRUE(timer->congratspanel->find_child("CloseButton")->get_component<engine::Button>()->click());
    EXPECT_FALSE(wheel->sorry);
    EXPECT_EQ(timer->audioSource->plays(), music + 1);
    EXPECT_FALSE(timer->congratspanel->active_self());
    EXPECT_FALSE(timer->confetti->active_self());
  }
}

TEST_F(SpinWheelManagerTest, SlicesBeyondThePrizeTablePayNothingAndKeepTheResultLine) {
  open_wheel();
  set_weights(std::vector<int>(14, 1));
  wheel->itemDegree = 360.0f / 14.0f;
  // A marker text: if the result code wrote any line for this slice, the marker would be gone.
  timer->coinstext->text = "before";
  const int cash = store.get_int("Cash");
  // The highest draw value lands on the last slice, index 13.
  engine().random().force_next(999);
  wheel->OnSpinButtonClick();
  ASSERT_EQ(wheel->selectedItem, 13);
  ASSERT_TRUE(run_until_stopped());
  run_seconds(2.5);
  EXPECT_EQ(store.get_int("Cash"), cash);
  EXPECT_EQ(timer->coinstext->text, "before");
}

TEST_F(SpinWheelManagerTest, RefusesWithTooFewSlicesOrRoundsOrNoSpeed) {
  open_wheel();
  const game::SpinWheelManager& w = *wheel;
  // A copy, because the loop cuts the wheel's own list down to two slices and later cases need all
  // twelve again.
  const auto items = w.items;
  struct Case {
    const char* what;
    std::size_t slices;
    int rounds;
    float speed;
    float min_speed;
  };
  // Each row breaks one setting and keeps the other three at the values the remaining rows use, so
  // a refusal can be put down to that setting.
  const Case cases[] = {{"two slices", 2, 7, 400.0f, 40.0f},
                        {"two rounds", 12, 2, 400.0f, 40.0f},
                        {"no speed", 12, 7, 0.0f, 40.0f},
                        {"negative stop speed", 12, 7, 400.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wheel->items.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(c.slices));
    wheel->spinRounds = c.rounds;
    wheel->spinSpeed = c.speed;
    wheel->minSpinSpeed = c.min_speed;
    EXPECT_FALSE(wheel->Spin());
    EXPECT_FALSE(wheel->IsWheelSpinning());
    EXPECT_TRUE(wheel->startButton->interactable);
  }
}

}  // namespace
