/*
 * Checks when waiting routines and delayed calls come due, by stepping an engine frame by frame
 * and reading what they left behind. Waiter's routines append a label with the number of the frame
 * they resumed on, so a test compares that list with the frames it expects; delayed calls raise a
 * local counter instead. The expected numbers rest on a frame of a sixtieth of a second, so 0.5
 * seconds is 30 frames. A routine has to be passed to start_coroutine before frames are run.
 */
#include "engine/wait_scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

using engine::Component;
using engine::Task;
using ::testing::ElementsAre;

namespace {

// Routines' waits (game time, real time, next frame) and delayed calls.
using WaitSchedulerTest = test_support::EngineFixture;

class Waiter : public Component {
 public:
  std::vector<std::string> seen;
  Task game_wait(double s) {
    co_await engine::wait_seconds(s);
    seen.push_back("game@" + std::to_string(engine().time().frame_count()));
  }
  Task real_wait(double s) {
    co_await engine::wait_realtime(s);
    seen.push_back("real@" + std::to_string(engine().time().frame_count()));
  }
  Task frames() {
    seen.push_back("before");
    co_await engine::next_frame();
    seen.push_back("next@" + std::to_string(engine().time().frame_count()));
  }
};

TEST_F(WaitSchedulerTest, RoutineRunsAtOnceUpToItsFirstWait) {
  auto& w = engine().create_object("W").add_component<Waiter>();
  w.start_coroutine(w.frames());
  EXPECT_THAT(w.seen, ElementsAre("before"));
  engine().run_frame();
  EXPECT_THAT(w.seen, ElementsAre("before", "next@1"));
  EXPECT_EQ(w.running_coroutines(), 0u);
}

TEST_F(WaitSchedulerTest, WaitOfOneSecondEndsOnTheSixtiethFrame) {
  auto& w = engine().create_object("W").add_component<Waiter>();
  w.start_coroutine(w.game_wait(1.0));
  // Stopping one frame short shows that the wait does not end early; the next frame completes the
  // 60 sixtieths.
  engine().run_frames(59);
  EXPECT_TRUE(w.seen.empty());
  engine().run_frame();
  EXPECT_THAT(w.seen, ElementsAre("game@60"));
}

TEST_F(WaitSchedulerTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRunsOn) {
  auto& w = engine().create_object("W").add_component<Waiter>();
  int calls = 0;
  w.start_coroutine(w.game_wait(0.5));
  w.start_coroutine(w.real_wait(0.5));
  w.invoke(
      "tick", [&] { ++calls; }, 0.5);
  engine().time().set_time_scale(0.0);
  engine().run_frames(60);
  EXPECT_THAT(w.seen, ElementsAre("real@30"));
  EXPECT_EQ(calls, 0);
  EXPECT_DOUBLE_EQ(engine().time().delta_time(), 0.0);
  // The 60 frames at scale zero used up none of the 0.5 seconds, so the game wait still needs its
  // full 30 frames and ends on frame 60 + 30 = 90.
  engine().time().set_time_scale(1.0);
  engine().run_frames(30);
  EXPECT_THAT(w.seen, ElementsAre("real@30", "game@90"));
  EXPECT_EQ(calls, 1);
}

TEST_F(WaitSchedulerTest, WaitsDieWithDeactivationButDelayedCallsRunOn) {
  auto& w = engine().create_object("W").add_component<Waiter>();
  int calls = 0;
  w.start_coroutine(w.game_wait(0.1));
  w.invoke(
      "later", [&] { ++calls; }, 0.1);
  w.game_object().set_active(false);
  EXPECT_EQ(w.running_coroutines(), 0u);
  // Both were due after 0.1 seconds, which is six frames, so after ten an empty list means the
  // wait is gone and not merely late.
  engine().run_frames(10);
  EXPECT_TRUE(w.seen.empty());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine().waits().pending_waits(), 0u);
}

TEST_F(WaitSchedulerTest, DelayedCallsEndWithTheirOwnersDestructionOrACancel) {
  auto& a = engine().create_object("A").add_component<Waiter>();
  auto& b = engine().create_object("B").add_component<Waiter>();
  int calls = 0;
  a.invoke(
      "x", [&] { ++calls; }, 0.1);
  b.invoke(
      "y", [&] { ++calls; }, 0.1, 0.1);
  EXPECT_TRUE(b.is_invoking("y"));
  engine().destroy(a.game_object());
  engine().run_frames(13);  // b repeats at 0.1 and 0.2
  EXPECT_EQ(calls, 2);
  b.cancel_invoke("y");
  // Frames 14 to 25 would hold two more repeats, at 0.3 and 0.4 seconds, had the cancel not ended
  // them.
  engine().run_frames(12);
  EXPECT_EQ(calls, 2);
}

TEST_F(WaitSchedulerTest, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
  struct SelfStopper : Component {
    int after = 0;
    Task run() {
      co_await engine::next_frame();
      game_object().set_active(false);
      ++after;  // still runs: the routine ends at its next wait
      co_await engine::next_frame();
      ++after;
    }
  };
  auto& s = engine().create_object("S").add_component<SelfStopper>();
  s.start_coroutine(s.run());
  // The first frame resumes the routine, which switches its object off and suspends again; the
  // other two would reach the second increment if that wait were still held.
  engine().run_frames(3);
  EXPECT_EQ(s.after, 1);
  EXPECT_EQ(engine().waits().pending_waits(), 0u);
}

}  // namespace
