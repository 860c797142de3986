/*
 * Keeps logged events in memory in the order of the calls, with one mutex around every access to
 * the list.
 */
#include "platform/services/analytics_service.h"

namespace platform {

AnalyticsService& AnalyticsService::instance() {
  static AnalyticsService service;
  return service;
}

void AnalyticsService::LogEvent(const std::string& name) {
  std::lock_guard lock(mutex_);
  events_.push_back({name, {}});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
  std::lock_guard lock(mutex_);
  // The number is stored as decimal text: level 7 is recorded as "7".
  events_.push_back({name, {{parameter, std::to_string(value)}}});
}

std::vector<AnalyticsEvent> AnalyticsService::events() const {
  std::lock_guard lock(mutex_);
  // A copy, so later logging or clear() does not affect the caller.
  return events_;
}

std::size_t AnalyticsService::size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

void AnalyticsService::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace platform
