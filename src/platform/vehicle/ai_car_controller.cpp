/*
 * Drives a car along a waypoint route. awake() draws a random pace and line shape, and each
 * fixed_update() passes them with skill, the route and the state kept between steps to a
 * RouteFollower, whose result becomes the car's inputs.
 */
#include "platform/vehicle/ai_car_controller.h"

#include "engine/engine.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/waypoint_route.h"

namespace platform {

void AICarController::awake() {
  engine::Random& random = engine().random();
  pace = random.range(0.94f, 1.0f);
  line.bias = random.range(-0.6f, 0.6f);
  line.swing = random.range(0.2f, 0.6f);
  line.wavelength = random.range(150.0f, 400.0f);
  // One full turn in radians, so the phase can start anywhere in the cycle.
  line.phase = random.range(0.0f, 6.2831853f);
}

CarController* AICarController::car() {
  return car_.get(&game_object());
}

void AICarController::fixed_update() {
  CarController* car = this->car();
  // Returning here leaves the car's inputs as last written.
  if (!car || !car->canControl || !waypointsContainer) return;
  // state_ belongs to one route; a different container must start from a fresh state.
  if (route_ != waypointsContainer) {
    state_ = {};
    route_ = waypointsContainer;
  }
  const RouteFollower follower{skill, pace, line};
  const DriveInputs in = follower.drive(*car, *waypointsContainer, state_);
  car->throttle_input = in.throttle;
  car->steer_input = in.steer;
  car->brake_input = in.brake;
  car->useNOS = in.nos;
}

const engine::ClassInfo& AICarController::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<AICarController>("AICarController")
          .field("skill", &AICarController::skill)
          .field("pace", &AICarController::pace)
          .field("next_waypoint", [](const AICarController& a) { return a.next_waypoint(); })
          .field("lateral", [](const AICarController& a) { return a.state_.lateral; })
          .build();
  return ci;
}

}  // namespace platform
