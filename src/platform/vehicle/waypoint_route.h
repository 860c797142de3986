#pragma once
// An AI route: the ordered waypoints a car drives through, from the start towards the finish. The
// waypoints are the children of the route's object, in child order. The route is also the road: a band
// `roadWidth` wide centred on its driving line, with a barrier at both edges. While enabled it is the
// road of the vehicle kit's cars (the most recently enabled route, when several are).
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "platform/vehicle/driving_line.h"

namespace platform {

class VehicleWorld;

class WaypointRoute : public engine::Component {
 public:
  WaypointRoute();
  ~WaypointRoute() override;

  float roadWidth = 14.0f;  // metres, edge to edge

  const std::vector<glm::vec3>& points() const;  // world positions, in order; read afresh each frame
  std::size_t count() const;
  float length() const;  // metres along the points
  // The rounded line through the points; rebuilt only when they have changed. Every driver asks every
  // step, so the check that this frame's line is at hand is made here.
  const DrivingLine& line() const {
    if (cached_ && line_version_ == version_ && time_->frame_count() == cached_frame_ &&
        points_.size() == game_object().child_count())
      return line_;
    return refreshed_line();
  }
  std::uint64_t version() const;  // grows whenever the points change

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  const DrivingLine& refreshed_line() const;
  void refresh() const;
  void reread(std::uint64_t frame) const;
  bool unmoved() const;

  std::shared_ptr<VehicleWorld> world_;
  mutable std::vector<glm::vec3> points_;
  mutable std::vector<glm::vec3> reading_;  // this frame's positions, compared with points_
  // The tree's version and the waypoints' summed change count (kept by the route's transform) when
  // they were read.
  mutable std::uint64_t structure_ = 0;
  mutable std::uint64_t child_changes_ = 0;
  mutable DrivingLine line_;
  mutable std::uint64_t version_ = 0;
  mutable std::uint64_t line_version_ = 0;
  mutable std::uint64_t cached_frame_ = 0;
  mutable const engine::Time* time_ = nullptr;  // the run's clocks, known once cached_
  mutable bool cached_ = false;
};

}  // namespace platform
