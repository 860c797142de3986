/*
 * Turns the shared drive command into throttle, steer and brake for this object's car on each
 * fixed step. Fixed mode copies the command's numbers; autopilot asks RouteFollower, whose
 * progress is kept in state_ between steps.
 */
#include "platform/vehicle/player_driver.h"

#include "engine/engine.h"
#include "engine/run_statics.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_world.h"
#include "platform/vehicle/waypoint_route.h"

namespace platform {

DriveCommand PlayerDriver::command;
namespace {
[[maybe_unused]] const bool kResetsEachRun =
    engine::RunStatics::on_new_run([] { PlayerDriver::command = {}; });
}  // namespace

CarController* PlayerDriver::car() {
  return car_.get(&game_object());
}

void PlayerDriver::fixed_update() {
  CarController* car = this->car();
  // Returning here leaves the car's inputs as they last were.
  if (!car || !car->canControl) return;
  DriveInputs in;
  switch (command.mode) {
    case DriveMode::off:
      break;
    case DriveMode::fixed:
      // A negative throttle is the brake pedal.
      in.throttle = command.throttle > 0.0f ? command.throttle : 0.0f;
      // A command throttle of -0.6 gives throttle 0 and brake 0.6.
      in.brake = command.throttle < 0.0f ? -command.throttle : 0.0f;
      in.steer = command.steer;
      break;
    case DriveMode::autopilot:
      // Without a world or road the inputs stay at their defaults and useNOS is untouched.
      if (const WaypointRoute* route = car->world() ? car->world()->road() : nullptr) {
        // A new track's route starts from its first waypoint.
        if (route->game_object().id() != route_id_) {
          route_id_ = route->game_object().id();
          // The waypoint index and held traffic plan mean nothing on another route.
          state_ = {};
        }
        in = RouteFollower{command.skill, 1.0f, {}}.drive(*car, *route, state_);
        car->useNOS = in.nos;
      }
      break;
  }
  car->throttle_input = in.throttle;
  car->steer_input = in.steer;
  car->brake_input = in.brake;
}

const engine::ClassInfo& PlayerDriver::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<PlayerDriver>("PlayerDriver")
          .field("next_waypoint", [](const PlayerDriver& d) { return d.next_waypoint(); })
          .build();
  return ci;
}

}  // namespace platform
