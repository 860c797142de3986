#pragma once
// How a simulated client library answers. Its completions run off the frame thread, one after another in
// the order they fall due, as a library's own thread would run them, and really run alongside the frames;
// the run's main-thread queue hands whatever they post over at the first frame whose real time has advanced
// by the latency since the request, and never before the next frame, so a script sees each answer in the
// same frame on every run. One instance per client library.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace platform {

class CallbackDelivery {
 public:
  // Answers for the run of `engine`; nullptr: the run in progress on the calling thread, if any.
  // `on_own_thread`, asked at each answer, may say false to have it run on the frame thread instead.
  explicit CallbackDelivery(engine::Engine* engine = nullptr, bool (*on_own_thread)() = nullptr)
      : engine_(engine), on_own_thread_(on_own_thread) {}

  // `latency` in seconds of the run's real time. Without a run the completion has run (on its own thread)
  // when this returns. A completion still waiting when its run ends is dropped with the run, as the answer
  // to an application that has gone.
  void after(double latency, std::function<void()> completion);
  void now(std::function<void()> completion) { after(0.0, std::move(completion)); }
  // Answers asked for and not yet given.
  std::size_t pending() const { return pending_->load(); }

 private:
  engine::Engine* engine_;
  bool (*on_own_thread_)();
  std::shared_ptr<std::atomic<std::size_t>> pending_ = std::make_shared<std::atomic<std::size_t>>(0);
};

}  // namespace platform
