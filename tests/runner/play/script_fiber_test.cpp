/*
 * Passes control back and forth between a caller and a ScriptFiber's body: resume() enters the
 * body, its yield() hands control back, and resume() answers true until the body has finished.
 * Each body that yields reaches its own fiber through a pointer set after construction, which
 * works because nothing runs before the first resume. An exception that escapes the body comes out
 * of the resume() that was running it.
 */
#include "runner/play/script_fiber.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using runner::ScriptFiber;

TEST(ScriptFiberTest, EachResumeRunsTheBodyToItsNextYieldThenToItsEnd) {
  std::vector<std::string> trace;
  ScriptFiber* self = nullptr;
  ScriptFiber fiber([&] {
    // Deep enough that a stack shared with the caller would be overwritten between resumes.
    std::vector<int> held(1000, 7);
    for (int i = 0; i < 3; ++i) {
      trace.push_back("frame " + std::to_string(i));
      self->yield();
      EXPECT_EQ(held[999], 7);
    }
    trace.push_back("end");
  });
  self = &fiber;
  EXPECT_TRUE(trace.empty()) << "the body waits for the first resume";
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(fiber.resume());
    EXPECT_FALSE(fiber.inside());
    trace.push_back("picture");
  }
  // This fourth resume returns from the third yield, leaves the loop and pushes "end", so three
  // yields give three true answers and then false.
  EXPECT_FALSE(fiber.resume());
  EXPECT_TRUE(fiber.ended());
  EXPECT_FALSE(fiber.resume()) << "an ended body stays ended";
  EXPECT_EQ(trace, (std::vector<std::string>{"frame 0", "picture", "frame 1", "picture", "frame 2", "picture",
                                             "end"}));
}

TEST(ScriptFiberTest, AnExceptionThrownAtAYieldUnwindsTheBodyAndOneLeavingItReachesTheCaller) {
  struct Stop {};
  bool stop = false;
  bool unwound = false;
  ScriptFiber* self = nullptr;
  ScriptFiber fiber([&] {
    struct Guard {
      bool& flag;
      ~Guard() { flag = true; }
    } guard{unwound};
    try {
      for (;;) {
        self->yield();
        if (stop) throw Stop{};
      }
    } catch (const Stop&) {
    }
    throw std::runtime_error("after the stop");
  });
  self = &fiber;
  EXPECT_TRUE(fiber.resume());
  EXPECT_TRUE(fiber.resume());
  // The body reads the flag after its yield returns, so the next resume throws Stop inside the
  // body, catches it there, and lets the runtime_error out past guard, whose destructor sets
  // unwound.
  stop = true;
  EXPECT_THROW(fiber.resume(), std::runtime_error);
  EXPECT_TRUE(unwound);
  EXPECT_TRUE(fiber.ended());
}

TEST(ScriptFiberTest, YieldOutsideTheBodyIsRefused) {
  ScriptFiber fiber([] {});
  EXPECT_THROW(fiber.yield(), std::logic_error);
}

}  // namespace
