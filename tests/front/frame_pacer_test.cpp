#include "front/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

// A clock that moves only when the pacer sleeps, or when the test says the frames took time.
struct FakeTime {
  double now = 100.0;
  double slept = 0.0;
  front::FramePacer pacer(double speed) {
    return front::FramePacer(
        speed, 60, [this] { return now; },
        [this](double s) {
          now += s;
          slept += s;
        });
  }
};

TEST(FramePacerTest, EachTickRunsSpeedFramesAndShowsOnePicture) {
  const std::pair<double, int> cases[] = {{1.0, 60}, {4.0, 240}, {2.5, 150}, {0.5, 30}};
  for (const auto& [speed, frames_per_second] : cases) {
    SCOPED_TRACE(speed);
    FakeTime t;
    auto pacer = t.pacer(speed);
    int pictures = 0;
    std::uint64_t frames = 0;
    // Ticks until one second of real time has gone by.
    while (t.now < 100.0 + 1.0 - 1e-9) {
      const std::uint64_t due = pacer.frames_due();
      if (pictures == 0) {
        EXPECT_GE(due, 1u) << "the first picture has a frame to show";
      }
      frames += due;
      ++pictures;
      pacer.wait_for_tick();
    }
    EXPECT_NEAR(static_cast<double>(frames), frames_per_second, 1);
    EXPECT_EQ(frames, pacer.frames());
    EXPECT_NEAR(pictures, 60, 1);
  }
}

TEST(FramePacerTest, AStallIsNotCaughtUpInABurst) {
  FakeTime t;
  auto pacer = t.pacer(1.0);
  for (int i = 0; i < 10; ++i) pacer.wait_for_tick();
  t.now += 2.0;  // a frame that took two seconds (a debugger, a swapped-out machine)
  pacer.wait_for_tick();
  const double slept_before = t.slept;
  // Right after the stall the pacer does not tick 120 times flat out to catch up: within a few
  // ticks it waits for the display again.
  for (int i = 0; i < 3; ++i) pacer.wait_for_tick();
  EXPECT_GT(t.slept, slept_before + 1.5 / 60.0);
}

TEST(FramePacerTest, ASpeedOfZeroIsRefused) {
  EXPECT_THROW(front::FramePacer(0.0), std::invalid_argument);
  EXPECT_THROW(front::FramePacer(-2.0), std::invalid_argument);
}

}  // namespace
