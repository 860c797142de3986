// Heap allocations of a steady racing frame, counted exactly (this program replaces the global
// allocation functions, so it is a program of its own): once the field is under way, a frame allocates
// nothing, with five cars or a hundred.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "runner/run/app_host.h"
#include "runner/run/race_start.h"
#include "support/allocation_counter.h"

namespace {

namespace counter = test_support::allocation_counter;

struct Counted {
  std::uint64_t allocations = 0;
  int frames = 0;
};

// `frames` racing frames of a race with `cars` cars, counted once the field is two seconds under way.
Counted steady_frames(int cars, int frames) {
  engine::Log log;
  runner::AppHost host(runner::RunnerOptions::in_memory(), log);
  engine::Engine& race = runner::RaceStart{.level = 1, .opponents = cars - 1}.launch(host);
  EXPECT_TRUE(runner::RaceStart::run_until_started(race));
  race.run_frames(120);
  Counted out;
  counter::start();
  for (; out.frames < frames && !runner::RaceStart::over(); ++out.frames) race.run_frame();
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

// Every steady frame of a whole race, up to the one that ends it (which builds the result panel): the
// cars crossing the line on their later laps must not allocate either.
TEST(SteadyRacingFrame, AWholeFiveCarRaceAllocatesNothingBeforeItsLastFrame) {
  engine::Log log;
  runner::AppHost host(runner::RunnerOptions::in_memory(), log);
  engine::Engine& race = runner::RaceStart{.level = 1, .opponents = 4}.launch(host);
  ASSERT_TRUE(runner::RaceStart::run_until_started(race));
  race.run_frames(120);
  std::uint64_t allocations = 0;
  int frames = 0;
  for (; frames < 100000; ++frames) {
    counter::start();
    race.run_frame();
    counter::pause();
    if (runner::RaceStart::over()) break;
    allocations += counter::count();
  }
  EXPECT_TRUE(runner::RaceStart::over()) << "the race did not end in " << frames << " frames";
  EXPECT_GT(frames, 300);
  EXPECT_EQ(allocations, 0u) << "in " << frames << " frames; RACER_ALLOC_TRACE=N prints where";
}

}  // namespace
