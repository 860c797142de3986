#pragma once
// How the simulated outside services answer. Each completion runs on a thread of its own, as a client
// library's would, yet lands in the same frame on every run: the thread is started and joined on the
// frame thread at the last drain of the main-thread queue before the answer is due. Whatever the
// completion posts to the main-thread queue therefore runs in the first frame whose real time has
// advanced by `latency` since the request, and never earlier than the next frame.
#include <functional>

namespace platform {

class CallbackThread {
 public:
  // `latency` in seconds of the run's real time. Without a run in progress on the calling thread the
  // completion has run (on its own thread) when this returns. A completion still waiting when its run
  // ends is dropped with the run, as the answer to an application that has gone.
  static void deliver(double latency, std::function<void()> completion);
};

}  // namespace platform
