/*
 * Runs two separate chains of asynchronous service calls. The first begins at start: a dependency
 * check, then, if the answer is available, the application instance, the remote defaults and the
 * crash reporting setting. The second begins when FetchDataAsync or FetchRemoteConfig is called: a
 * fetch, then FetchComplete, then activation of the fetched values. Answers that use this
 * component go through post_, bound to the main thread.
 */
#include "game/ads/services_initializer.h"

#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/local_clock.h"
#include "engine/log.h"
#include "platform/services/crash_reporter.h"

namespace game {

ServicesInitializer* ServicesInitializer::instance = nullptr;

// A second copy removes itself and returns before it is marked as long-lived or registered, so the
// first one stays in charge. The comparison with this lets the registered object pass through here
// again without removing itself.
void ServicesInitializer::awake() {
  if (instance && instance != this) {
    remove();
    return;
  }
  game_object().dont_destroy_on_load();
  instance = this;
}

// Clears the registration only if it is this object's own; without the test, a removed copy would
// unregister the one still in use. After on_destroy has already cleared it, this does nothing.
ServicesInitializer::~ServicesInitializer() {
  if (instance == this) instance = nullptr;
}

void ServicesInitializer::on_destroy() {
  if (instance == this) instance = nullptr;
}

void ServicesInitializer::start() {
  platform::ServicesApp::instance().check_and_fix_dependencies_async(
      post_.bind(engine().main_thread())
          .wrap<platform::DependencyStatus>(
              [this](platform::DependencyStatus status) { OnDependenciesChecked(status); }));
}

// Any status but available ends the chain here: the error is logged, and the application instance,
// defaults and crash setting are left untouched.
void ServicesInitializer::OnDependenciesChecked(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::available) {
    engine().log().error("Could not resolve all service dependencies: " + platform::to_string(status));
    return;
  }
  // Called for its effect, ahead of the configuration and crash reporter calls below; the returned
  // value is not used.
  platform::ServicesApp::instance().default_instance();
  InitializeServices();
  platform::CrashReporter::instance().set_report_uncaught_exceptions_as_fatal(true);
}

void ServicesInitializer::InitializeServices() {
  // No in-app defaults: a key the service does not deliver reads empty, so its gate is off. Setting them
  // is not awaited.
  platform::RemoteConfigService::instance().set_defaults_async({}, [] {});
}

void ServicesInitializer::FetchDataAsync() {
  engine().log().info("Fetching data...");
  // A cache expiration of zero always asks the service (which may still throttle).
  platform::RemoteConfigService::instance().fetch_async(
      0.0, post_.bind(engine().main_thread()).wrap<platform::FetchTask>([this](platform::FetchTask task) {
        FetchComplete(task);
      }));
}

void ServicesInitializer::FetchRemoteConfig() {
  FetchDataAsync();
}

// Works in two stages. The task's flags choose only the first log line, with cancellation tested
// before fault and fault before completion. What happens next depends on the service's own record
// of its last fetch, so activation follows from a success status there and not from is_completed.
void ServicesInitializer::FetchComplete(const platform::FetchTask& fetchTask) {
  engine::Log& log = engine().log();
  if (fetchTask.is_canceled)
    log.info("Fetch canceled.");
  else if (fetchTask.is_faulted)
    log.info("Fetch encountered an error.");
  else if (fetchTask.is_completed)
    log.info("Fetch completed successfully!");

  auto& remote = platform::RemoteConfigService::instance();
  const platform::ConfigInfo info = remote.info();
  switch (info.last_fetch_status) {
    case platform::LastFetchStatus::success:
      // Fetched values are not the ones being read until they are activated. The bool result is
      // ignored, so the message is logged whichever way it turns out. The fetch time is read again
      // inside the callback instead of being taken from the info copy above.
      remote.activate_async(post_.bind(engine().main_thread()).wrap<bool>([this](bool) {
        const std::int64_t fetched = platform::RemoteConfigService::instance().info().fetch_time;
        engine().log().info("Remote data loaded and ready (last fetch time " +
                            engine::LocalClock::format_iso(fetched) + ").");
      }));
      break;
    case platform::LastFetchStatus::failure:
      switch (info.last_fetch_failure_reason) {
        case platform::FetchFailureReason::throttled:
          log.info("Fetch throttled until " + engine::LocalClock::format_iso(info.throttled_end_time));
          break;
        case platform::FetchFailureReason::error:
          log.info("Fetch failed for unknown reason");
          break;
        // This reason is passed over without a log line.
        case platform::FetchFailureReason::invalid:
          break;
      }
      break;
    case platform::LastFetchStatus::pending:
      log.info("Latest Fetch call still pending.");
      break;
  }
}

const engine::ClassInfo& ServicesInitializer::info() {
  using S = ServicesInitializer;
  static const engine::ClassInfo ci = engine::ClassBuilder<S>("ServicesInitializer")
                                          .instance(&S::instance)
                                          .op("FetchDataAsync", &S::FetchDataAsync)
                                          .op("FetchRemoteConfig", &S::FetchRemoteConfig)
                                          .op("InitializeServices", &S::InitializeServices)
                                          .field("dependencyStatus", &S::dependencyStatus)
                                          .build();
  return ci;
}

}  // namespace game
