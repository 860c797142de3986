#pragma once
// The one way onto the frame thread for callbacks that may run on any thread. An owner binds its FramePost
// to the run's main-thread queue; wrap() turns work into a callable that any thread may call: it posts the
// work, which then runs on the frame thread only while the owner lives. The owner's life ends with its
// FramePost or at revoke(); copies (held by listener objects the outside world keeps) share that life but
// never extend it. A callable called after the queue itself is gone touches nothing.
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/main_thread_queue.h"

namespace engine {

class FramePost {
 public:
  FramePost() = default;
  FramePost(const FramePost& other) : queue_(other.queue_), alive_(other.alive_) {}
  FramePost& operator=(const FramePost& other) {
    queue_ = other.queue_;
    alive_ = other.alive_;
    owner_.reset();
    return *this;
  }

  // Frame thread, while the owner lives. Binding again to the same queue keeps the owner's life.
  FramePost& bind(MainThreadQueue& queue) {
    const std::weak_ptr<MainThreadQueue::Core> core = queue.core();
    const bool same_queue = !queue_.owner_before(core) && !core.owner_before(queue_);
    if (owner_ && same_queue) return *this;
    queue_ = core;
    owner_ = std::make_shared<int>(0);
    alive_ = owner_;
    return *this;
  }
  // Work posted before, by this FramePost or any copy, is dropped when it comes due.
  void revoke() { owner_.reset(); }

  template <class... Args, class F>
  std::function<void(Args...)> wrap(F work) const {
    return [queue = queue_, alive = alive_, work = std::move(work)](Args... args) {
      MainThreadQueue::post_to(queue, [alive, work, tuple = std::make_tuple(std::move(args)...)]() mutable {
        if (alive.lock()) std::apply(work, std::move(tuple));
      });
    };
  }

 private:
  std::weak_ptr<MainThreadQueue::Core> queue_;
  std::shared_ptr<int> owner_;  // only the bound original holds the life
  std::weak_ptr<int> alive_;
};

}  // namespace engine
