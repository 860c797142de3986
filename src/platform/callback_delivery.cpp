#include "platform/callback_delivery.h"

#include <thread>

#include "engine/engine.h"

namespace platform {

void CallbackDelivery::after(double latency, std::function<void()> completion) {
  engine::Engine* e = engine_ ? engine_ : engine::Engine::current();
  if (!e) {
#ifdef __EMSCRIPTEN__
    completion();  // a browser page has no threads
#else
    std::thread worker(std::move(completion));
    worker.join();
#endif
    return;
  }
  ++*pending_;
  // The counter is this client's own, so it names its lane: one client answers one thing at a time.
  e->main_thread().answer(
      e->time().unscaled_time(), e->settings().frame_time, latency, pending_.get(),
      [pending = pending_, completion = std::move(completion)] {
        struct Given {  // counted out however the completion ends
          std::atomic<std::size_t>& n;
          ~Given() { --n; }
        } given{*pending};
        completion();
      },
      !on_own_thread_ || on_own_thread_());
}

}  // namespace platform
