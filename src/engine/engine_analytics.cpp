/*
 * Appends each custom event to the record, stamped with the current frame_.
 */
#include "engine/engine_analytics.h"

namespace engine {

void EngineAnalytics::custom_event(std::string name, std::map<std::string, std::string> data) {
  events_.push_back({std::move(name), std::move(data), frame_});
}

}  // namespace engine
