#pragma once
// A car's progress along the waypoint chain: a marker projected onto the current segment, stepping one
// segment at a time, reported to the ranking every frame.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "game/race/rank_manager.h"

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
  // The current segment's ends, its direction from the end to the start, and its bounds in x and z.
  struct Segment {
    bool known = false;
    const engine::SceneObject* from = nullptr;
    const engine::SceneObject* to = nullptr;
    std::uint64_t from_changes = 0;
    std::uint64_t to_changes = 0;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    glm::vec3 d{0.0f};
    float dd = 0.0f;
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};
  };
  const Segment& segment(const engine::SceneObject* from, const engine::SceneObject* to);
  const Segment& work_out_segment(const engine::SceneObject* from, const engine::SceneObject* to);
  inline glm::vec3 place_marker(const std::vector<engine::SceneObject*>& waypoints);
  inline void step_waypoint(const glm::vec3& marker);

  engine::SceneObject* trackPoint = nullptr;
  std::int32_t activeWaypointIndex = 0;
  glm::vec3 lineStart{0.0f};
  glm::vec3 lineEnd{0.0f};
  float distanceToEndPoint = 0.0f;
  float distanceToStartPoint = 0.0f;
  float tempDistanceToEndPoint = -1.0f;
  float tempActiveWaypoint = 0.0f;
  Segment segment_;
  RankManager::Ticket ticket_;          // where the ranking keeps this car's record
  std::uint64_t reported_renames_ = 0;  // the car's renames when it last reported by name
};

}  // namespace game
