// Heap allocations of a steady racing frame, counted exactly: this program replaces the global
// allocation functions, so it is a program of its own. Only the frame thread counts, and only while a
// test asks; the platform simulations' own threads are theirs.
//
// RACER_ALLOC_TRACE=N prints the call stacks of the first N allocations counted, to find the culprits.
#include <execinfo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/race_run.h"

namespace {

thread_local bool counting = false;
thread_local bool in_trace = false;
std::atomic<std::uint64_t> allocations{0};
int trace = 0;  // constant-initialised: allocations may come before any dynamic initialisation
int traced = 0;

void note_allocation() {
  if (!counting) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (in_trace || traced >= trace) return;
  in_trace = true;
  ++traced;
  void* frames[40];
  const int n = backtrace(frames, 40);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  static const char rule[] = "----\n";
  [[maybe_unused]] const auto written = write(STDERR_FILENO, rule, sizeof rule - 1);
  in_trace = false;
}

void* allocate(std::size_t n) {
  note_allocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* allocate(std::size_t n, std::align_val_t alignment) {
  note_allocation();
  const auto a = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a + (n == 0 ? a : 0))) return p;
  throw std::bad_alloc();
}

}  // namespace

// clang-format off
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocate(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocate(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { try { return allocate(n); } catch (...) { return nullptr; } }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { try { return allocate(n); } catch (...) { return nullptr; } }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
// clang-format on

namespace {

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
  allocations = 0;
  counting = true;
  for (; out.frames < frames && !test_support::RaceRun::over(); ++out.frames) race.engine->run_frame();
  counting = false;
  out.allocations = allocations;
  return out;
}

TEST(SteadyRacingFrame, AllocatesNothingWithFiveOrAHundredCars) {
  if (const char* n = std::getenv("RACER_ALLOC_TRACE")) trace = std::atoi(n);
  for (const int cars : {5, 100}) {
    SCOPED_TRACE(testing::Message() << cars << " cars");
    const Counted c = steady_frames(cars, 300);
    EXPECT_EQ(c.frames, 300);  // still racing throughout
    EXPECT_EQ(c.allocations, 0u);
  }
}

}  // namespace
