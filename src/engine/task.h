#pragma once
// Waits as coroutines. A component starts one with `start_coroutine(routine())`; the routine runs at
// once up to its first co_await, then resumes from the engine's frame:
//
//   engine::Task Intro::play() {
//     co_await engine::wait_seconds(10);    // scaled game time: stands still at time scale 0
//     co_await engine::wait_realtime(0.2);  // real time: runs on while the game is paused
//     co_await engine::next_frame();
//   }
//
// The component owns the coroutine; deactivating or destroying its object, or stop_all_coroutines(), ends it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;

enum class WaitClock { game, real, frame };

// Where a suspended routine is filed in the scheduler, so it can be taken out again.
struct WaitKey {
  WaitClock clock = WaitClock::game;
  double due = 0.0;  // seconds on its clock, or the frame number for frame waits
  std::uint64_t seq = 0;
  bool operator<(const WaitKey& o) const { return due < o.due || (due == o.due && seq < o.seq); }
};

class Task {
 public:
  struct promise_type {
    Component* owner = nullptr;
    bool waiting = false;
    bool cancelled = false;  // stopped while it was running; destroyed once it suspends
    WaitKey key;
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  Handle handle() const { return handle_; }
  bool done() const { return !handle_ || handle_.done(); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  WaitClock clock;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

// Scaled game time.
inline WaitAwaiter wait_seconds(double seconds) {
  return {WaitClock::game, seconds};
}
// Real time, unaffected by the time scale.
inline WaitAwaiter wait_realtime(double seconds) {
  return {WaitClock::real, seconds};
}
inline WaitAwaiter next_frame() {
  return {WaitClock::frame, 0.0};
}

}  // namespace engine
