#pragma once
// The outside analytics service, simulated: named events (optionally with parameters) and the predefined
// level-up event with its level parameter. Every event sent is recorded so tests can see it.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct AnalyticsEvent {
  std::string name;
  std::map<std::string, std::string> parameters;
};

class AnalyticsService {
 public:
  static constexpr const char* kLevelUp = "level_up";
  static constexpr const char* kLevelParameter = "level";

  // The one client of the process, as the service library offers it.
  static AnalyticsService& instance();

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value);
  void LogLevelUp(std::int64_t level) { LogEvent(kLevelUp, kLevelParameter, level); }

  std::vector<AnalyticsEvent> events() const;
  std::size_t size() const;
  void clear();

 private:
  mutable std::mutex mutex_;  // the library may be called from any thread
  std::vector<AnalyticsEvent> events_;
};

}  // namespace platform
