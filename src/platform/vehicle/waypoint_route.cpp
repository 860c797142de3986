#include "platform/vehicle/waypoint_route.h"

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace platform {

const std::vector<glm::vec3>& WaypointRoute::points() const {
  // Every car asks several times a frame; the waypoints are read once per frame.
  const std::uint64_t frame = engine().time().frame_count();
  if (!cached_ || cached_frame_ != frame || points_.size() != game_object().child_count()) {
    points_.clear();
    points_.reserve(game_object().child_count());
    for (const auto& child : game_object().children()) points_.push_back(child->transform().position());
    cached_frame_ = frame;
    cached_ = true;
  }
  return points_;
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
                                          .field("count", [](const WaypointRoute& r) { return r.count(); })
                                          .field("length", [](const WaypointRoute& r) { return r.length(); })
                                          .build();
  return ci;
}

}  // namespace platform
