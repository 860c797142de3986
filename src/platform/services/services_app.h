#pragma once
// The analytics and remote-configuration service's client application, simulated: the check that its
// dependencies on the device are present (and fixed where they can be), and the default application
// instance that starts the client. Completions arrive on the client's own thread (CallbackDelivery), one
// frame after the call.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "engine/value.h"
#include "platform/callback_delivery.h"

namespace platform {

// What the dependency check found.
enum class DependencyStatus : std::int32_t {
  available = 0,
  unavailable_disabled = 1,
  unavailable_invalid = 2,
  unavailable_missing = 3,
  unavailable_permission = 4,
  unavailable_updating = 5,
  unavailable_update_required = 6,
  unavailable_other = 7,
};

const engine::EnumInfo& enum_info(DependencyStatus);
std::string to_string(DependencyStatus status);

class ServicesApp {
 public:
  static ServicesApp& instance();

  // --- what the game calls ---
  void check_and_fix_dependencies_async(std::function<void(DependencyStatus)> done);
  // The application instance that starts the client for this run.
  ServicesApp& default_instance();

  // --- the device (a script setting, for the life of the process) ---
  void set_dependencies(DependencyStatus status);

  // --- lifetimes and what tests see ---
  bool started() const;  // the default instance was obtained in this run
  // A new run of the game: the client is not started yet and its crash reporter is back to its default.
  void begin_run();
  // Everything back to a fresh process, for tests.
  void reset();

 private:
  mutable std::mutex mutex_;
  CallbackDelivery delivery_;  // answers the run in progress
  DependencyStatus dependencies_ = DependencyStatus::available;
  bool started_ = false;
};

}  // namespace platform
