/*
 * Provides the single process-wide reporter, constructed on first use.
 */
#include "platform/services/crash_reporter.h"

namespace platform {

CrashReporter& CrashReporter::instance() {
  static CrashReporter reporter;
  return reporter;
}

}  // namespace platform
