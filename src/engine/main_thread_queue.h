#pragma once
// Work posted from other threads (platform callbacks) to run on the frame thread at the start of the
// next frame. The only engine piece that may be touched from another thread.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  void post(std::function<void()> work);
  // Runs everything posted so far, in posting order; work posted meanwhile waits for the next drain.
  std::size_t drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
