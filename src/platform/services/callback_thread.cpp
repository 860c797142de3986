#include "platform/services/callback_thread.h"

#include <memory>
#include <thread>

#include "engine/engine.h"

namespace platform {

namespace {

// Twelve 1/60 s frames must reach a 0.2 s latency.
constexpr double kTolerance = 1e-9;

void run_on_own_thread(std::function<void()>& completion) {
  std::thread worker(std::move(completion));
  worker.join();
}

// Checked at the start of every frame until the next frame's clock reaches `due`.
void await(engine::Engine& e, double due, std::shared_ptr<std::function<void()>> completion) {
  e.main_thread().post([&e, due, completion] {
    if (e.time().unscaled_time() + e.settings().frame_time + kTolerance >= due)
      run_on_own_thread(*completion);
    else
      await(e, due, completion);
  });
}

}  // namespace

void CallbackThread::deliver(double latency, std::function<void()> completion) {
  // Answers due by the next frame go at once; only later ones need the run's clock.
  engine::Engine* e = latency <= kTolerance ? nullptr : engine::Engine::current();
  if (!e || latency <= e->settings().frame_time + kTolerance) {
    run_on_own_thread(completion);
    return;
  }
  await(*e, e->time().unscaled_time() + latency,
        std::make_shared<std::function<void()>>(std::move(completion)));
}

}  // namespace platform
