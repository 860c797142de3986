#include "platform/vehicle/ai_car_controller.h"

#include "engine/engine.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/route_follower.h"
#include "platform/vehicle/waypoint_route.h"

namespace platform {

void AICarController::awake() {
  pace = engine().random().range(0.94f, 1.0f);
}

void AICarController::fixed_update() {
  auto* car = game_object().get_component<CarController>();
  if (!car || !car->canControl || !waypointsContainer) return;
  const RouteFollower follower{skill, pace};
  const DriveInputs in = follower.drive(*car, waypointsContainer->points(), next_);
  car->throttle_input = in.throttle;
  car->steer_input = in.steer;
  car->brake_input = in.brake;
}

const engine::ClassInfo& AICarController::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<AICarController>("AICarController")
          .field("skill", &AICarController::skill)
          .field("pace", &AICarController::pace)
          .field("next_waypoint", [](const AICarController& a) { return a.next_waypoint(); })
          .build();
  return ci;
}

}  // namespace platform
