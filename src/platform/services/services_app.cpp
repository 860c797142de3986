/*
 * Answers the dependency check with the status a script has set and records in started_ whether
 * the default instance was requested during the run. The status is copied under the lock when the
 * check is called and delivered through delivery_ afterwards. At each new run a registered hook
 * clears started_ and resets the crash reporter, while the dependency status carries over.
 */
#include "platform/services/services_app.h"

#include "engine/run_statics.h"
#include "platform/services/crash_reporter.h"

namespace platform {

// The numbers repeat those of the enum, and to_string() looks names up by number, so a new
// enumerator needs an entry here.
const engine::EnumInfo& enum_info(DependencyStatus) {
  static const engine::EnumInfo info{"DependencyStatus",
                                     {{"available", 0},
                                      {"unavailable_disabled", 1},
                                      {"unavailable_invalid", 2},
                                      {"unavailable_missing", 3},
                                      {"unavailable_permission", 4},
                                      {"unavailable_updating", 5},
                                      {"unavailable_update_required", 6},
                                      {"unavailable_other", 7}}};
  return info;
}

std::string to_string(DependencyStatus status) {
  return enum_info(status).name_of(static_cast<std::int64_t>(status));
}

ServicesApp& ServicesApp::instance() {
  static ServicesApp app;
  return app;
}

namespace {
// Never read; its initializer exists to register the hook.
[[maybe_unused]] const bool kResetsEachRun =
    engine::RunStatics::on_new_run([] { ServicesApp::instance().begin_run(); });
}  // namespace

void ServicesApp::check_and_fix_dependencies_async(std::function<void(DependencyStatus)> done) {
  DependencyStatus status;
  {
    std::lock_guard lock(mutex_);
    status = dependencies_;
  }
  delivery_.after(0.0, [done = std::move(done), status] { done(status); });
}

ServicesApp& ServicesApp::default_instance() {
  std::lock_guard lock(mutex_);
  started_ = true;
  return *this;
}

void ServicesApp::set_dependencies(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  dependencies_ = status;
}

bool ServicesApp::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void ServicesApp::begin_run() {
  CrashReporter::instance().begin_run();
  std::lock_guard lock(mutex_);
  started_ = false;
}

void ServicesApp::reset() {
  CrashReporter::instance().begin_run();
  std::lock_guard lock(mutex_);
  // The one setting begin_run() leaves in place.
  dependencies_ = DependencyStatus::available;
  started_ = false;
}

}  // namespace platform
