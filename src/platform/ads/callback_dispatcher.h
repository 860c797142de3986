#pragma once
// Delivers a network's callbacks on the network's own thread, deterministically: an answer due after
// some real time is delivered, and its thread joined, before the first frame whose clock reaches that
// time, so whatever the callback posts to the main-thread queue runs at the start of that frame.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
class Time;
}

namespace platform {

class CallbackDispatcher {
 public:
  // `time` is the run's clock (read on the frame thread only); `frame_seconds` the real time of a frame.
  CallbackDispatcher(const engine::Time& time, double frame_seconds);
  CallbackDispatcher(const CallbackDispatcher&) = delete;
  CallbackDispatcher& operator=(const CallbackDispatcher&) = delete;

  // Delivers `work` once `seconds` of real time have passed; work due by the next frame goes at once.
  void after(double seconds, std::function<void()> work);
  void now(std::function<void()> work) { after(0.0, std::move(work)); }

  // Once per frame, after the frame's waits: delivers everything that falls due by the next frame.
  void pump();
  std::size_t pending() const;

 private:
  double horizon() const;
  static void fire(std::vector<std::function<void()>> batch);

  const engine::Time& time_;
  double frame_seconds_;
  mutable std::mutex mutex_;
  std::map<std::pair<double, std::uint64_t>, std::function<void()>> pending_;  // by due time, then order
  std::uint64_t next_seq_ = 0;
};

}  // namespace platform
