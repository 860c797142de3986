#pragma once
// Turns a network callback that may run on any thread into work on the frame thread: the wrapped
// callback posts to the run's main-thread queue, and the work runs only while its owner still lives.
// Copies (held by listener objects the network keeps) share the owner's life but never extend it.
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/main_thread_queue.h"

namespace game {

class FramePoster {
 public:
  FramePoster() = default;
  FramePoster(const FramePoster& other) : queue_(other.queue_), alive_(other.alive_) {}
  FramePoster& operator=(const FramePoster& other) {
    queue_ = other.queue_;
    alive_ = other.alive_;
    owner_.reset();
    return *this;
  }

  // Binds to the run's queue; call on the frame thread when the owner comes to life.
  void bind(engine::MainThreadQueue& queue) {
    queue_ = &queue;
    owner_ = std::make_shared<int>(0);
    alive_ = owner_;
  }
  // Work posted before, by this poster or any copy, is dropped when it comes due; call when the owner goes.
  void revoke() { owner_.reset(); }

  template <class... Args, class F>
  std::function<void(Args...)> wrap(F work) const {
    engine::MainThreadQueue* queue = queue_;
    std::weak_ptr<int> alive = alive_;
    return [queue, alive, work = std::move(work)](Args... args) {
      if (!queue) return;
      queue->post([alive, work, tuple = std::make_tuple(std::move(args)...)]() mutable {
        if (alive.lock()) std::apply(work, std::move(tuple));
      });
    };
  }

 private:
  engine::MainThreadQueue* queue_ = nullptr;
  std::shared_ptr<int> owner_;  // only the bound original holds the life
  std::weak_ptr<int> alive_;
};

}  // namespace game
