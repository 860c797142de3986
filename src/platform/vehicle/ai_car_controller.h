#pragma once
// The kit's AI driver: steers its car through the waypoints of its route and brakes before corners.
// Each driver draws a small pace factor of its own when created, so opponents of one model differ a
// little. It drives only while the car's `canControl` is set.
#include "engine/component.h"

namespace platform {

class CarController;
class WaypointRoute;

class AICarController : public engine::Component {
 public:
  WaypointRoute* waypointsContainer = nullptr;  // the route; set by the spawner
  float skill = 0.9f;                           // 0..1: how close to the limit it drives
  float pace = 1.0f;                            // drawn at creation, 0.94..1.0 of the car's top speed

  std::size_t next_waypoint() const { return next_; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void fixed_update() override;

 private:
  std::size_t next_ = 0;
};

}  // namespace platform
