#include "platform/vehicle/waypoint_route.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "platform/vehicle/vehicle_world.h"

namespace platform {

WaypointRoute::WaypointRoute() = default;

WaypointRoute::~WaypointRoute() {
  if (world_) world_->remove_road(*this);
}

void WaypointRoute::on_enable() {
  if (!world_) world_ = VehicleWorld::join(engine());
  world_->add_road(*this);
}

void WaypointRoute::on_disable() {
  if (world_) world_->remove_road(*this);
}

// Every car asks several times a frame; the waypoints are looked at once per frame, and read again
// only when one of them may have moved. The check is kept apart from the reading, so that the many
// asks that find this frame's points cost only the check.
inline void WaypointRoute::refresh() const {
  const std::uint64_t frame = engine().time().frame_count();
  if (cached_ && cached_frame_ == frame && points_.size() == game_object().child_count()) return;
  reread(frame);
}

void WaypointRoute::reread(std::uint64_t frame) const {
  cached_frame_ = frame;
  time_ = &engine().time();
  if (cached_ && unmoved()) return;
  reading_.clear();
  structure_ = engine().structure_version();
  for (const auto& child : game_object().children()) {
    engine::Transform& t = child->transform();
    t.count_changes_in_parent();
    reading_.push_back(t.position());
  }
  // Taken after the reading, which left every waypoint fresh: any move from now on is counted.
  child_changes_ = transform().child_changes();
  if (!cached_ || reading_ != points_) {
    points_.swap(reading_);
    ++version_;
  }
  cached_ = true;
}

// The same children as when they were read (the tree has not changed), none of them moved since: a
// waypoint's move, or a move of anything above it, grows the count its transform adds to ours.
bool WaypointRoute::unmoved() const {
  return engine().structure_version() == structure_ && transform().child_changes() == child_changes_;
}

const std::vector<glm::vec3>& WaypointRoute::points() const {
  refresh();
  return points_;
}

std::uint64_t WaypointRoute::version() const {
  refresh();
  return version_;
}

const DrivingLine& WaypointRoute::refreshed_line() const {
  refresh();
  if (line_version_ != version_) {
    line_.build(points_);
    line_version_ = version_;
  }
  return line_;
}

std::size_t WaypointRoute::count() const {
  return game_object().child_count();
}

float WaypointRoute::length() const {
  const std::vector<glm::vec3>& p = points();
  float total = 0.0f;
  for (std::size_t i = 1; i < p.size(); ++i) total += glm::length(p[i] - p[i - 1]);
  return total;
}

const engine::ClassInfo& WaypointRoute::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<WaypointRoute>("WaypointRoute")
                                          .field("roadWidth", &WaypointRoute::roadWidth)
                                          .field("count", [](const WaypointRoute& r) { return r.count(); })
                                          .field("length", [](const WaypointRoute& r) { return r.length(); })
                                          .build();
  return ci;
}

}  // namespace platform
