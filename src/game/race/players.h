#pragma once
// One car's progress report to the ranking.
#include <cstdint>
#include <string>

namespace game {

struct Players {
  std::string name;
  std::int32_t activeWaypointIndex = 0;
  float distanceToWaypoint = 0.0f;

  std::string ToString() const { return std::to_string(activeWaypointIndex) + "__" + name; }
};

}  // namespace game
