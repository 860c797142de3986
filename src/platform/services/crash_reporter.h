#pragma once
// The service's crash reporter, simulated: the one setting the game makes, whether uncaught exceptions
// are reported as fatal crashes. The setting belongs to a run; a new run starts with the reporter's
// default (not fatal).
#include <atomic>

namespace platform {

class CrashReporter {
 public:
  static CrashReporter& instance();

  void set_report_uncaught_exceptions_as_fatal(bool fatal) { fatal_ = fatal; }
  bool report_uncaught_exceptions_as_fatal() const { return fatal_; }

  void begin_run() { fatal_ = false; }

 private:
  std::atomic<bool> fatal_ = false;
};

}  // namespace platform
