#pragma once
// The engine's own analytics channel: custom events with a name and a small parameter map, recorded.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct CustomEvent {
  std::string name;
  std::map<std::string, std::string> data;  // values as text, e.g. {"Level", "3"}
  std::uint64_t frame = 0;
};

class EngineAnalytics {
 public:
  void custom_event(std::string name, std::map<std::string, std::string> data = {});
  const std::vector<CustomEvent>& events() const { return events_; }

 private:
  friend class Engine;
  std::vector<CustomEvent> events_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
