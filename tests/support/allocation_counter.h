#pragma once
// Counts the heap allocations made on one thread, by replacing the program's global allocation
// functions: include this in exactly one source file of a program, which then counts exactly. Other
// threads (the platform simulations') never count.
//
// RACER_ALLOC_TRACE=N prints the call stacks of the first N allocations counted, to find the culprits.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace test_support::allocation_counter {
namespace detail {
inline thread_local bool counting = false;
inline thread_local bool in_trace = false;
inline std::atomic<std::uint64_t> allocations{0};
inline int trace = -1;  // constant-initialised: allocations come before any dynamic initialisation
inline int traced = 0;

inline void note_allocation() {
  if (!counting) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (in_trace) return;
  in_trace = true;
  if (trace < 0) {
    const char* n = std::getenv("RACER_ALLOC_TRACE");
    trace = n ? std::atoi(n) : 0;
  }
  if (traced < trace) {
    ++traced;
    void* frames[40];
    const int n = backtrace(frames, 40);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    static const char rule[] = "----\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, rule, sizeof rule - 1);
  }
  in_trace = false;
}

inline void* allocate(std::size_t n) {
  note_allocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

inline void* allocate(std::size_t n, std::align_val_t alignment) {
  note_allocation();
  const auto a = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(a, n == 0 ? a : (n + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace detail

// Counting on the calling thread starts from zero.
inline void start() {
  detail::allocations = 0;
  detail::counting = true;
}
// Counting pauses; what was counted since start() is kept.
inline void pause() {
  detail::counting = false;
}
inline void resume() {
  detail::counting = true;
}
inline std::uint64_t count() {
  return detail::allocations;
}

}  // namespace test_support::allocation_counter

// clang-format off
void* operator new(std::size_t n) { return test_support::allocation_counter::detail::allocate(n); }
void* operator new[](std::size_t n) { return test_support::allocation_counter::detail::allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return test_support::allocation_counter::detail::allocate(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return test_support::allocation_counter::detail::allocate(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try { return test_support::allocation_counter::detail::allocate(n); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try { return test_support::allocation_counter::detail::allocate(n); } catch (...) { return nullptr; }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
// clang-format on
