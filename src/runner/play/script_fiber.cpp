/*
 * Runs a function on a mapped stack of its own and switches between it and the caller with
 * ucontext. resume() swaps into the fiber; yield(), or the end of the body, swaps back, so control
 * alternates between the two sides and inside_ tells which one is running. An exception from the
 * body is caught on the fiber's stack and rethrown on the caller's, since unwinding cannot cross
 * from one to the other. Under Emscripten the constructor throws and the other members do nothing.
 */
#include "runner/play/script_fiber.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#include <ucontext.h>
#endif

// The sanitizers track each stack; a switch between stacks has to be announced to them.
#if defined(__SANITIZE_ADDRESS__)
#define RACER_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RACER_FIBER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define RACER_FIBER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define RACER_FIBER_TSAN 1
#endif
#endif
#ifdef RACER_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif
#ifdef RACER_FIBER_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace runner {

#ifdef __EMSCRIPTEN__

struct ScriptFiber::Context {};

ScriptFiber::ScriptFiber(std::function<void()> body, std::size_t) : body_(std::move(body)) {
  throw std::runtime_error("a script cannot be played in the browser");
}
ScriptFiber::~ScriptFiber() = default;
bool ScriptFiber::resume() {
  return false;
}
void ScriptFiber::yield() {}
void ScriptFiber::entry(unsigned, unsigned) {}
void ScriptFiber::run_body() {}

#else

struct ScriptFiber::Context {
  ucontext_t caller{};
  ucontext_t fiber{};
  void* stack = nullptr;
  std::size_t stack_bytes = 0;
  // The caller's stack as the address sanitizer last saw it, for the way back; each side's
  // saved fake stack (nullptr: that side leaves its stack for good).
  const void* caller_bottom = nullptr;
  std::size_t caller_size = 0;
  void* caller_fake = nullptr;
  void* fiber_fake = nullptr;
  void* tsan_caller = nullptr;
  void* tsan_fiber = nullptr;

  void announce_switch([[maybe_unused]] void** fake_save, [[maybe_unused]] const void* bottom,
                       [[maybe_unused]] std::size_t size, [[maybe_unused]] void* tsan_to) {
#ifdef RACER_FIBER_ASAN
    __sanitizer_start_switch_fiber(fake_save, bottom, size);
#endif
#ifdef RACER_FIBER_TSAN
    __tsan_switch_to_fiber(tsan_to, 0);
#endif
  }
  // The sanitizer reports the bounds of the stack just left, which is the caller's; yield() and
  // entry() need them to announce the way back.
  void arrived_in_fiber() {
#ifdef RACER_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fiber_fake, &caller_bottom, &caller_size);
#endif
  }
  void arrived_back() {
#ifdef RACER_FIBER_ASAN
    __sanitizer_finish_switch_fiber(caller_fake, nullptr, nullptr);
#endif
  }
};

ScriptFiber::ScriptFiber(std::function<void()> body, std::size_t stack_bytes)
    : body_(std::move(body)), context_(std::make_unique<Context>()) {
  Context& c = *context_;
  c.stack_bytes = stack_bytes;
  // Mapped, not allocated: pages are taken only as deep as the script's frames reach.
  c.stack = mmap(nullptr, stack_bytes, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK | MAP_NORESERVE, -1, 0);
  if (c.stack == MAP_FAILED) throw std::runtime_error("no memory for the script's stack");
  // makecontext needs a context that getcontext has filled in, and the stack fields must be set
  // between the two calls.
  if (getcontext(&c.fiber) != 0) {
    munmap(c.stack, stack_bytes);
    throw std::runtime_error("cannot set up the script's stack");
  }
  c.fiber.uc_stack.ss_sp = c.stack;
  c.fiber.uc_stack.ss_size = stack_bytes;
  c.fiber.uc_link = nullptr;  // the body never returns off its stack: it switches back for good
  // makecontext passes int-sized arguments only: the pointer goes in two halves.
  const auto self = reinterpret_cast<std::uintptr_t>(this);
  // For a pointer 0x00007f1234567890 the halves are 0x34567890 and 0x00007f12, which entry() joins
  // again. Widening to 64 bits first keeps the shift by 32 defined where pointers have 32 bits.
  makecontext(&c.fiber, reinterpret_cast<void (*)()>(&ScriptFiber::entry), 2, static_cast<unsigned>(self),
              static_cast<unsigned>(static_cast<std::uint64_t>(self) >> 32));
#ifdef RACER_FIBER_TSAN
  c.tsan_fiber = __tsan_create_fiber(0);
#endif
}

ScriptFiber::~ScriptFiber() {
#ifdef RACER_FIBER_TSAN
  __tsan_destroy_fiber(context_->tsan_fiber);
#endif
  // Unmapping runs no destructors for frames still on this stack, hence the rule that the body has
  // ended.
  munmap(context_->stack, context_->stack_bytes);
}

void ScriptFiber::entry(unsigned low, unsigned high) {
  auto* self = reinterpret_cast<ScriptFiber*>(static_cast<std::uintptr_t>(low) |
                                              (static_cast<std::uintptr_t>(high) << 32));
  self->context_->arrived_in_fiber();
  // The try block and the body's locals live in run_body(), so they are gone when it returns. This
  // frame is never unwound and must not hold anything that needs a destructor.
  self->run_body();
  Context& c = *self->context_;
  // Both flags change before the switch, because resume() reads ended_ as soon as it continues.
  self->ended_ = true;
  self->inside_ = false;
  c.announce_switch(nullptr, c.caller_bottom, c.caller_size, c.tsan_caller);
  setcontext(&c.caller);
}

void ScriptFiber::run_body() {
  try {
    body_();
  } catch (...) {
    failure_ = std::current_exception();
  }
}

bool ScriptFiber::resume() {
  if (ended_) return false;
  if (inside_) throw std::logic_error("a script fiber cannot resume itself");
  Context& c = *context_;
  inside_ = true;
#ifdef RACER_FIBER_TSAN
  c.tsan_caller = __tsan_get_current_fiber();
#endif
  c.announce_switch(&c.caller_fake, c.stack, c.stack_bytes, c.tsan_fiber);
  swapcontext(&c.caller, &c.fiber);
  c.arrived_back();
  // The exchange empties failure_, so the exception is thrown once; ended_ is set by then, and a
  // later resume() returns false.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return !ended_;
}

void ScriptFiber::yield() {
  if (!inside_) throw std::logic_error("yield outside the script fiber");
  Context& c = *context_;
  inside_ = false;
  c.announce_switch(&c.fiber_fake, c.caller_bottom, c.caller_size, c.tsan_caller);
  swapcontext(&c.fiber, &c.caller);
  // Execution continues here on the next resume(), which has already set inside_ again.
  c.arrived_in_fiber();
}

#endif

}  // namespace runner
