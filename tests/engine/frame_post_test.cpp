#include "engine/frame_post.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "support/engine_fixture.h"

namespace {

class FramePostTest : public test_support::EngineFixture {};

// Eight threads post through the hand-off while frames run. Each callback runs exactly once, on the frame
// thread, in order per thread; those of an owner that has gone never run.
TEST_F(FramePostTest, CallbacksFromManyThreadsRunOnceInOrderOnTheFrameThreadWhileTheirOwnerLives) {
  constexpr int kThreads = 8;
  constexpr int kCallbacks = 100000;
  const std::thread::id frame_thread = std::this_thread::get_id();

  struct Tally {
    std::vector<int> next_seq = std::vector<int>(kThreads, 0);
    std::int64_t out_of_order = 0;
    std::int64_t off_frame_thread = 0;
  } tally;
  engine::FramePost owner;
  owner.bind(engine().main_thread());
  auto call = owner.wrap<int, int>([&tally, frame_thread](int thread, int seq) {
    if (std::this_thread::get_id() != frame_thread) ++tally.off_frame_thread;
    if (seq != tally.next_seq[static_cast<std::size_t>(thread)]) ++tally.out_of_order;
    tally.next_seq[static_cast<std::size_t>(thread)] = seq + 1;
  });

  // A second owner that goes while the threads still post. Its callbacks note whether they ran after it
  // had gone; they also write into memory freed with it, which the sanitizers would catch.
  struct Doomed {
    engine::FramePost post;
    std::int64_t heard = 0;
  };
  auto doomed = std::make_unique<Doomed>();
  doomed->post.bind(engine().main_thread());
  std::atomic<bool> gone = false;
  std::int64_t ran_after_gone = 0;
  std::int64_t heard_before_gone = 0;
  auto call_doomed = doomed->post.wrap<>([d = doomed.get(), &gone, &ran_after_gone] {
    if (gone) ++ran_after_gone;
    ++d->heard;
  });

  std::atomic<int> finished = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCallbacks; ++i) {
        call(t, i);
        if (i % 64 == 0) call_doomed();
        // Half of each thread's callbacks come after the doomed owner has gone.
        if (i == kCallbacks / 2)
          while (!gone) std::this_thread::yield();
      }
      ++finished;
    });

  int frames = 0;
  while (finished < kThreads || !engine().main_thread().empty()) {
    engine().run_frame();
    ++frames;
    if (!gone && doomed->heard > 0) {
      heard_before_gone = doomed->heard;
      doomed.reset();
      gone = true;
    }
  }
  for (auto& t : threads) t.join();
  engine().run_frame();

  EXPECT_EQ(tally.off_frame_thread, 0);
  EXPECT_EQ(tally.out_of_order, 0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(tally.next_seq[static_cast<std::size_t>(t)], kCallbacks) << t;
  EXPECT_GT(heard_before_gone, 0);
  EXPECT_EQ(ran_after_gone, 0);
}

TEST_F(FramePostTest, ACallbackAfterTheEngineIsGoneTouchesNothing) {
  bool ran = false;
  engine::FramePost owner;
  owner.bind(engine().main_thread());
  auto call = owner.wrap<>([&ran] { ran = true; });
  engine_ptr.reset();
  std::thread late(call);  // the network answers an application that has gone
  late.join();
  EXPECT_FALSE(ran);
}

TEST_F(FramePostTest, CopiesShareTheOwnersLifeButNeverExtendIt) {
  int runs = 0;
  auto owner = std::make_unique<engine::FramePost>();
  owner->bind(engine().main_thread());
  const engine::FramePost copy = *owner;  // as a listener object the network keeps
  auto through_copy = copy.wrap<>([&runs] { ++runs; });
  through_copy();
  engine().run_frame();
  EXPECT_EQ(runs, 1);
  through_copy();
  owner.reset();
  engine().run_frame();
  EXPECT_EQ(runs, 1);
}

}  // namespace
