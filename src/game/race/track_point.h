#pragma once
// A car's progress along the waypoint chain: a marker projected onto the current segment, stepping one
// segment at a time, reported to the ranking every frame.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class TrackPoint : public engine::Component {
 public:
  bool ShowLine = false;
  // Inspected as "start" and "end" (a member cannot share its name with the first-frame hook).
  float start_ = 0.1f;  // how close the marker must come to the segment start to step back
  float end_ = 0.1f;    // how close it must come to the segment end to step forward

  void SetPosition();
  void SetActiveWaypoint();
  std::int32_t active_waypoint() const { return activeWaypointIndex; }
  engine::SceneObject* marker() const { return trackPoint; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
  void update() override;

 private:
  engine::SceneObject* trackPoint = nullptr;
  std::int32_t activeWaypointIndex = 0;
  glm::vec3 lineStart{0.0f};
  glm::vec3 lineEnd{0.0f};
  float distanceToEndPoint = 0.0f;
  float distanceToStartPoint = 0.0f;
  float tempDistanceToEndPoint = -1.0f;
  float tempActiveWaypoint = 0.0f;
};

}  // namespace game
