#pragma once
// Turns a network callback that may run on any thread into work on the frame thread: the wrapped
// callback posts to the run's main-thread queue, and the work runs only while its owner still lives.
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/main_thread_queue.h"

namespace game {

class FramePoster {
 public:
  // Binds to the run's queue; call on the frame thread when the owner comes to life.
  void bind(engine::MainThreadQueue& queue) {
    queue_ = &queue;
    alive_ = std::make_shared<int>(0);
  }
  // Work posted before is dropped when it comes due; call when the owner goes.
  void revoke() { alive_.reset(); }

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
  std::shared_ptr<int> alive_;
};

}  // namespace game
