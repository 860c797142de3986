// Heap allocations of a steady racing frame, counted exactly (this program replaces the global
// allocation functions, so it is a program of its own): once the field is under way, a frame allocates
// nothing, with five cars or a hundred.
#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "support/race_run.h"

namespace {

namespace counter = test_support::allocation_counter;

struct Counted {
  std::uint64_t allocations = 0;
  int frames = 0;
};

// `frames` racing frames of a race with `cars` cars, counted once the field is two seconds under way.
Counted steady_frames(int cars, int frames) {
  test_support::RaceRun race(cars - 1);
  EXPECT_TRUE(race.run_until_started());
  race.engine->run_frames(120);
  Counted out;
  counter::start();
  for (; out.frames < frames && !test_support::RaceRun::over(); ++out.frames) race.engine->run_frame();
  counter::pause();
  out.allocations = counter::count();
  return out;
}

TEST(SteadyRacingFrame, AllocatesNothingWithFiveOrAHundredCars) {
  for (const int cars : {5, 100}) {
    SCOPED_TRACE(testing::Message() << cars << " cars");
    const Counted c = steady_frames(cars, 300);
    EXPECT_EQ(c.frames, 300);  // still racing throughout
    EXPECT_EQ(c.allocations, 0u) << "RACER_ALLOC_TRACE=N prints where the first N were made";
  }
}

}  // namespace
