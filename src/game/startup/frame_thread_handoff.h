#pragma once
// Carries a platform completion over to the frame thread. The callable that `to_frame_thread` returns
// may run on any thread: it only posts `work(owner, results...)` to the engine's main-thread queue, and
// the work is dropped when the owner has been destroyed by the time it would run (its scene was
// replaced, or the run ended).
#include <memory>
#include <utility>

#include "engine/component.h"
#include "engine/engine.h"

namespace game {

template <class Owner>
class FrameThreadHandoff {
 public:
  explicit FrameThreadHandoff(Owner& owner) : owner_(std::make_shared<Owner*>(&owner)) {}
  FrameThreadHandoff(const FrameThreadHandoff&) = delete;
  FrameThreadHandoff& operator=(const FrameThreadHandoff&) = delete;

  // Call on the frame thread, while the owner lives.
  template <class Work>
  auto to_frame_thread(Work work) const {
    return [queue = &(*owner_)->engine().main_thread(), owner = std::weak_ptr<Owner*>(owner_),
            work = std::move(work)](auto... results) {
      queue->post([owner, work, results...] {
        if (auto alive = owner.lock()) work(**alive, results...);
      });
    };
  }

 private:
  std::shared_ptr<Owner*> owner_;  // released with the owner
};

}  // namespace game
