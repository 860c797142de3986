/*
 * Checks how work from other threads comes back to the frame thread. Tests hand a closure to
 * `post`, or a completion with a latency and a lane to `answer`, then move time on with
 * `run_frame`. A completion runs on another thread, and the frame in which it falls due waits for
 * it; what it posts runs on the frame thread. A lane is told apart by its address, so the tests
 * pass addresses of plain ints.
 */
#include "engine/main_thread_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using ::testing::HasSubstr;

class MainThreadQueueTest : public test_support::EngineFixture {
 protected:
  engine::MainThreadQueue& queue() { return engine().main_thread(); }
  // An answer of `lane` due `latency` from now whose completion sleeps, then posts "label@frame".
  void ask(const char* label, double latency, int sleep_ms, const void* lane) {
    engine::Engine& e = engine();
    queue().answer(
        e.time().unscaled_time(), e.settings().frame_time, latency, lane, [this, label, sleep_ms, &e] {
          std::this_thread::sleep_for(std::chrono::milliseconds(sleep_ms));
          // `heard` needs no lock because completions never touch it directly, only through posted
          // work. The frame count is read when that work runs, so the label shows the frame of the
          // hand-over.
          queue().post([this, label, &e] {
            heard.push_back(std::string(label).append("@").append(std::to_string(e.time().frame_count())));
          });
        });
  }
  std::vector<std::string> heard;
};

TEST_F(MainThreadQueueTest, AnswersAreHandedOverAtTheirFrameInDueOrderWhicheverThreadFinishesFirst) {
  // Four addresses make four lanes, so the sleeping completions can overlap.
  const int lanes[4] = {};
  // 60 frames a second; asked before frame 1. The slowest threads answer first.
  ask("late", 0.1, 0, &lanes[0]);
  ask("first", 0.0, 30, &lanes[1]);
  ask("second", 0.0, 0, &lanes[2]);
  ask("tied", 0.1, 20, &lanes[3]);
  // At 60 frames a second 0.1 s is 6 frames, so eight frames take in both due times.
  for (int i = 0; i < 8; ++i) engine().run_frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"first@1", "second@1", "late@6", "tied@6"}));
}

TEST_F(MainThreadQueueTest, AnswersOfOneLaneRunOneAfterAnotherInTheOrderTheyStart) {
  const int lane = 0;
  std::vector<int> order;  // written by the lane's completions only: concurrent runs would race here
  engine::Engine& e = engine();
  for (int i = 0; i < 5; ++i)
    queue().answer(e.time().unscaled_time(), e.settings().frame_time, 0.0, &lane, [&order, i] {
      // Sleeps of 5, 4, 3, 2 and 1 ms: run side by side, the completions would finish in reverse
      // order.
      std::this_thread::sleep_for(std::chrono::milliseconds(5 - i));
      order.push_back(i);
    });
  engine().run_frame();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// A hook of the very frame in which an answer's thread starts lets the completion go on: were the thread
// joined before the hooks, the completion would wait in vain.
class Gate : public engine::Component {
 public:
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;

  static const engine::ClassInfo& info() {
    static const engine::ClassInfo ci = engine::ClassBuilder<Gate>("Gate").build();
    return ci;
  }
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void late_update() override {
    {
      // Setting the flag under the mutex keeps the waiter from missing the notification between
      // its check and its sleep.
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
};

TEST_F(MainThreadQueueTest, AnAnswerRunsAlongsideTheFrameItStartsIn) {
  Gate& gate = engine().create_object("Gate").add_component<Gate>();
  engine().run_frame();
  {
    // The frame just run has opened the gate; closed again, only a later frame's hook can let the
    // completion through.
    std::lock_guard lock(gate.mutex);
    gate.open = false;
  }
  const int lane = 0;
  // Starts true, so a completion that never runs fails the test too.
  bool waited_in_vain = true;
  engine::Engine& e = engine();
  // Due in two frames: its thread starts at the next frame's hand-over, before that frame's hooks.
  queue().answer(e.time().unscaled_time(), e.settings().frame_time, 2 * e.settings().frame_time, &lane, [&] {
    // The wait gives up the mutex, so the hook can take it; the time limit turns a deadlock into a
    // failed check.
    std::unique_lock lock(gate.mutex);
    waited_in_vain = !gate.opened.wait_for(lock, std::chrono::seconds(10), [&] { return gate.open; });
  });
  engine().run_frames(2);
  EXPECT_FALSE(waited_in_vain);
}

TEST_F(MainThreadQueueTest, FailingWorkIsLoggedAsAHookFailureIsAndTheFrameGoesOn) {
  const int lane = 0;
  engine::Engine& e = engine();
  bool after = false;
  queue().post([] { throw std::runtime_error("posted work broke"); });
  queue().answer(e.time().unscaled_time(), e.settings().frame_time, 0.0, &lane,
                 [] { throw std::runtime_error("the completion broke"); });
  // Posted after the work that throws, to show that one failure does not stop the rest of the
  // queue.
  queue().post([&after] { after = true; });
  engine().run_frames(2);
  EXPECT_TRUE(after);
  std::vector<std::string> errors;
  for (const auto& entry : captured.entries())
    if (entry.level == engine::LogLevel::error) errors.push_back(entry.text);
  EXPECT_THAT(errors,
              ::testing::ElementsAre(HasSubstr("posted work broke"), HasSubstr("the completion broke")));
}

TEST_F(MainThreadQueueTest, AnswersStillWaitingWhenTheRunEndsAreDropped) {
  const int lane = 0;
  engine::Engine& e = engine();
  bool soon_ran = false;
  bool late_ran = false;
  queue().answer(e.time().unscaled_time(), e.settings().frame_time, 0.0, &lane,
                 [&soon_ran] { soon_ran = true; });
  // Five seconds is 300 frames away, and only one frame is run before the engine goes.
  queue().answer(e.time().unscaled_time(), e.settings().frame_time, 5.0, &lane,
                 [&late_ran] { late_ran = true; });
  engine().run_frame();
  engine_ptr.reset();
  EXPECT_TRUE(soon_ran);
  EXPECT_FALSE(late_ran);
}

}  // namespace
