#include "platform/ads/callback_dispatcher.h"

#include <thread>

#include "engine/time.h"
#include "platform/ads/ad_world.h"

namespace platform {

namespace {
// Sums of frame times drift by a few ulps; a due time this close to a frame's time belongs to it.
constexpr double kTolerance = 1e-9;
}  // namespace

CallbackDispatcher::CallbackDispatcher(const engine::Time& time, double frame_seconds)
    : time_(time), frame_seconds_(frame_seconds) {}

double CallbackDispatcher::horizon() const {
  return time_.unscaled_time() + frame_seconds_ + kTolerance;
}

void CallbackDispatcher::after(double seconds, std::function<void()> work) {
  const double due = time_.unscaled_time() + (seconds > 0.0 ? seconds : 0.0);
  if (due <= horizon()) {
    // The next frame is already the one it is due in; a later pump would be a frame late.
    fire({std::move(work)});
    return;
  }
  std::lock_guard lock(mutex_);
  pending_.emplace(std::pair{due, next_seq_++}, std::move(work));
}

void CallbackDispatcher::pump() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    const double limit = horizon();
    while (!pending_.empty() && pending_.begin()->first.first <= limit) {
      batch.push_back(std::move(pending_.begin()->second));
      pending_.erase(pending_.begin());
    }
  }
  if (!batch.empty()) fire(std::move(batch));
}

std::size_t CallbackDispatcher::pending() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void CallbackDispatcher::fire(std::vector<std::function<void()>> batch) {
  const auto run = [&batch] {
    for (auto& work : batch) work();
  };
  if (!AdWorld::instance().settings().callbacks_on_threads) {
    run();
    return;
  }
  std::thread network(run);
  network.join();
}

}  // namespace platform
