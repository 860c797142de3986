/*
 * Checks when and on which thread CallbackDelivery runs a completion. With a run in progress, the
 * completion waits until the run's real time reaches the latency; without one, it runs before
 * after() returns. In both cases it runs off the frame thread, so frame_seen() posts back to the
 * main-thread queue before it reads the frame count.
 */
#include "platform/callback_delivery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "support/engine_fixture.h"

namespace {

using platform::CallbackDelivery;

class CallbackDeliveryTest : public test_support::EngineFixture {
 protected:
  CallbackDelivery delivery;  // answers the run in progress

  // The frame in which the work that a completion posts runs, for a request made in the current frame.
  std::uint64_t frame_seen(double latency) {
    std::uint64_t seen = 0;
    auto& queue = engine().main_thread();
    delivery.after(latency, [&queue, &seen, this] {
      queue.post([&seen, this] { seen = engine().time().frame_count(); });
    });
    // A count of 0 means no answer yet; the cap of 100 frames ends the wait if none comes.
    for (int i = 0; i < 100 && seen == 0; ++i) engine().run_frame();
    return seen;
  }
};

TEST_F(CallbackDeliveryTest, TheAnswerLandsInTheFirstFrameWhoseRealTimeHasReachedTheLatency) {
  struct Case {
    double latency;
    std::uint64_t frames_later;
  };
  // 60 frames per second.
  for (const Case& c :
       {Case{0.0, 1}, Case{1.0 / 60.0, 1}, Case{0.02, 2}, Case{0.1, 6}, Case{0.2, 12}, Case{0.5, 30}}) {
    SCOPED_TRACE(c.latency);
    engine().run_frames(3);
    const std::uint64_t asked = engine().time().frame_count();
    EXPECT_EQ(frame_seen(c.latency), asked + c.frames_later);
  }
}

TEST_F(CallbackDeliveryTest, TheLatencyCountsRealTimeWhileTheGameIsPaused) {
  engine().time().set_time_scale(0.0);
  engine().run_frame();
  // One frame has run, so the count is 1 when the request is made, and 0.1 s adds 6 frames.
  EXPECT_EQ(frame_seen(0.1), 1u + 6u);
}

TEST_F(CallbackDeliveryTest, CompletionsRunOnAThreadOfTheirOwn) {
  const auto frame_thread = std::this_thread::get_id();
  std::thread::id ran_on;
  delivery.after(0.0, [&ran_on] { ran_on = std::this_thread::get_id(); });  // no run yet: before return
  // A default id belongs to no thread, so this fails if the completion never ran.
  EXPECT_NE(ran_on, std::thread::id{});
  EXPECT_NE(ran_on, frame_thread);

  // Starts a run, so the next delivery has to wait for frames.
  engine();
  std::atomic<bool> late_ran_elsewhere = false;
  delivery.after(1.0, [&] { late_ran_elsewhere = std::this_thread::get_id() != frame_thread; });
  engine().run_frames(61);
  EXPECT_TRUE(late_ran_elsewhere);
}

TEST_F(CallbackDeliveryTest, AnAnswerStillOnItsWayWhenTheRunEndsIsDropped) {
  bool ran = false;
  engine();
  delivery.after(1.0, [&ran] { ran = true; });
  // Ten frames are about 0.17 s, well short of the 1 s latency, so the answer is still pending
  // when the run ends.
  engine().run_frames(10);
  engine_ptr.reset();
  EXPECT_FALSE(ran);
}

}  // namespace
