#include "game/race/track_point.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/race/players.h"
#include "game/race/rank_manager.h"
#include "game/race/waypoints_manager.h"

namespace game {

void TrackPoint::start() {
  trackPoint = &engine().create_object("TrackPoint_" + game_object().name());
}

void TrackPoint::update() {
  WaypointsManager* wm = WaypointsManager::instance;
  // A track without waypoints is a scene fault; there is nothing to measure against.
  if (!wm || wm->waypoints.empty() || !trackPoint) return;
  SetPosition();
  SetActiveWaypoint();
  if (RankManager::instance)
    RankManager::instance->SetRank(game_object().name(), activeWaypointIndex, distanceToEndPoint);
}

void TrackPoint::SetPosition() {
  const auto& w = WaypointsManager::instance->waypoints;
  const int count = static_cast<int>(w.size());
  // The chain may have shrunk since the last frame.
  activeWaypointIndex = std::clamp(activeWaypointIndex, 0, count - 1);
  const int i = activeWaypointIndex;
  lineStart = w[static_cast<std::size_t>(i)]->transform().position();
  lineEnd = i < count - 1 ? w[static_cast<std::size_t>(i + 1)]->transform().position() : lineStart;

  glm::vec3 d = lineStart - lineEnd;
  const float len = glm::length(d);
  d = len <= 0.00001f ? glm::vec3(0.0f) : d / len;
  const glm::vec3 p = transform().position() - lineStart;
  const float dd = glm::dot(d, d);
  const glm::vec3 projection = dd > 0.0f ? d * (glm::dot(p, d) / dd) : glm::vec3(0.0f);
  const glm::vec3 q = lineStart + projection;
  const glm::vec3 marker{std::clamp(q.x, std::min(lineStart.x, lineEnd.x), std::max(lineStart.x, lineEnd.x)),
                         q.y,
                         std::clamp(q.z, std::min(lineStart.z, lineEnd.z), std::max(lineStart.z, lineEnd.z))};
  trackPoint->transform().set_position(marker);
}

void TrackPoint::SetActiveWaypoint() {
  const int count = static_cast<int>(WaypointsManager::instance->waypoints.size());
  const glm::vec3 marker = trackPoint->transform().position();
  distanceToEndPoint = glm::length(lineEnd - marker);
  distanceToStartPoint = glm::length(lineStart - marker);
  if (end_ >= distanceToEndPoint) {
    if (activeWaypointIndex < count - 1) {
      activeWaypointIndex += 1;
      tempDistanceToEndPoint = -1.0f;
    }
  } else if (start_ >= distanceToStartPoint) {
    if (activeWaypointIndex - 1 >= 0) {
      activeWaypointIndex -= 1;
      tempDistanceToEndPoint = -1.0f;
    }
  }
}

const engine::ClassInfo& TrackPoint::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<TrackPoint>("TrackPoint")
                                          .op("SetPosition", &TrackPoint::SetPosition)
                                          .op("SetActiveWaypoint", &TrackPoint::SetActiveWaypoint)
                                          .field("ShowLine", &TrackPoint::ShowLine)
                                          .field("trackPoint", &TrackPoint::trackPoint)
                                          .field("activeWaypointIndex", &TrackPoint::activeWaypointIndex)
                                          .field("lineStart", &TrackPoint::lineStart)
                                          .field("lineEnd", &TrackPoint::lineEnd)
                                          .field("distanceToEndPoint", &TrackPoint::distanceToEndPoint)
                                          .field("distanceToStartPoint", &TrackPoint::distanceToStartPoint)
                                          .field("start", &TrackPoint::start_)
                                          .field("end", &TrackPoint::end_)
                                          .build();
  return ci;
}

}  // namespace game
