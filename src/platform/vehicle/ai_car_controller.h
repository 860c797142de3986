#pragma once
// The kit's AI driver: drives its car along the waypoints of its route on a line of its own, races the
// cars around it and uses NOS on straights (see RouteFollower). Each driver draws, when created, a small
// pace factor and the shape of its line from the run's random numbers, so opponents of one model differ
// and the same seed gives the same race. It drives only while the car's `canControl` is set.
#include <cstdint>

#include "engine/component.h"
#include "engine/component_lookup.h"
#include "platform/vehicle/route_follower.h"

namespace platform {

class CarController;
class WaypointRoute;

class AICarController : public engine::Component {
 public:
  WaypointRoute* waypointsContainer = nullptr;  // the route; set by the spawner
  float skill = 0.9f;                           // 0..1: how close to the limit it drives
  float pace = 1.0f;                            // drawn at creation, 0.94..1.0 of the car's top speed
  OwnLine line;                                 // drawn at creation

  std::size_t next_waypoint() const { return state_.next; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void fixed_update() override;

 private:
  CarController* car();

  DriverState state_;
  const WaypointRoute* route_ = nullptr;  // the route `state_` belongs to
  // The car on this object, looked up again only after the tree changed.
  engine::ComponentLookup<CarController> car_;
};

}  // namespace platform
