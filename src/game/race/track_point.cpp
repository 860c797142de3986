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
  step_waypoint(place_marker(wm->waypoints));
  RankManager* ranks = RankManager::instance;
  if (!ranks) return;
  // A car that kept the name it last reported under needs no name compared.
  const std::uint64_t renames = game_object().renames();
  if (renames == reported_renames_ && ranks->report_again(ticket_, activeWaypointIndex, distanceToEndPoint))
    return;
  ranks->Report(ticket_, game_object().name(), activeWaypointIndex, distanceToEndPoint);
  reported_renames_ = renames;
}

void TrackPoint::SetPosition() {
  place_marker(WaypointsManager::instance->waypoints);
}

// The car projected onto the current segment and held between its ends, as the marker now stands.
glm::vec3 TrackPoint::place_marker(const std::vector<engine::SceneObject*>& w) {
  const int count = static_cast<int>(w.size());
  // The chain may have shrunk since the last frame.
  activeWaypointIndex = std::clamp(activeWaypointIndex, 0, count - 1);
  const auto i = static_cast<std::size_t>(activeWaypointIndex);
  const Segment& s = segment(w[i], activeWaypointIndex < count - 1 ? w[i + 1] : nullptr);
  lineStart = s.start;
  lineEnd = s.end;
  const glm::vec3 p = game_object().transform().position() - lineStart;
  const glm::vec3 projection = s.dd > 0.0f ? s.d * (glm::dot(p, s.d) / s.dd) : glm::vec3(0.0f);
  const glm::vec3 q = lineStart + projection;
  const glm::vec3 marker{std::clamp(q.x, s.low.x, s.high.x), q.y, std::clamp(q.z, s.low.y, s.high.y)};
  // A marker at the root (as made) is placed in its own space, which is the world's.
  engine::Transform& t = trackPoint->transform();
  if (!trackPoint->parent()) {
    t.set_local_position(marker);
    return marker;
  }
  t.set_position(marker);
  return t.position();
}

// The segment from one waypoint to the next (none: the chain's end, a segment of no length), worked out
// again only when either waypoint moved or the chain changed under it.
const TrackPoint::Segment& TrackPoint::segment(const engine::SceneObject* from,
                                               const engine::SceneObject* to) {
  Segment& s = segment_;
  const engine::Transform& a = from->transform();
  if (s.known && s.from == from && s.to == to && s.from_changes == a.changes() &&
      (!to || s.to_changes == to->transform().changes())) [[likely]]
    return s;
  return work_out_segment(from, to);
}

const TrackPoint::Segment& TrackPoint::work_out_segment(const engine::SceneObject* from,
                                                        const engine::SceneObject* to) {
  Segment& s = segment_;
  const engine::Transform& a = from->transform();
  // Read before the counts are kept: reading composes the values the counts then vouch for.
  s.start = a.position();
  s.end = to ? to->transform().position() : s.start;
  s.from = from;
  s.to = to;
  s.from_changes = a.changes();
  s.to_changes = to ? to->transform().changes() : 0;
  glm::vec3 d = s.start - s.end;
  const float len = glm::length(d);
  s.d = len <= 0.00001f ? glm::vec3(0.0f) : d / len;
  s.dd = glm::dot(s.d, s.d);
  s.low = {std::min(s.start.x, s.end.x), std::min(s.start.z, s.end.z)};
  s.high = {std::max(s.start.x, s.end.x), std::max(s.start.z, s.end.z)};
  s.known = true;
  return s;
}

void TrackPoint::SetActiveWaypoint() {
  // A marker at the root is where it was put, with nothing to compose.
  const engine::Transform& t = trackPoint->transform();
  step_waypoint(trackPoint->parent() ? t.position() : t.local_position());
}

// The marker's distances to the segment's ends, and a step to the next or the previous segment when it
// has come close enough to one of them.
void TrackPoint::step_waypoint(const glm::vec3& marker) {
  const int count = static_cast<int>(WaypointsManager::instance->waypoints.size());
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
