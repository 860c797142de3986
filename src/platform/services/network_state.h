#pragma once
// Whether the device can reach the internet, as the simulated client libraries see it: they ask the
// run's application on the frame thread that makes the request, as real libraries ask the OS.
namespace platform {

class NetworkState {
 public:
  // True when a run is in progress on this thread and reports no reachability.
  static bool offline();
};

}  // namespace platform
