#pragma once
// The player's side of a car: what the runner's `drive` command (a stand-in for the touch controls) asks:
// off, fixed inputs, or an autopilot that drives the road like the AI at a given skill, on the road's own
// line, NOS included. Off and fixed leave NOS to the game's button.
#include <cstdint>

#include "engine/component.h"
#include "engine/component_lookup.h"
#include "platform/vehicle/route_follower.h"

namespace platform {

class CarController;

enum class DriveMode { off, fixed, autopilot };

struct DriveCommand {
  DriveMode mode = DriveMode::off;
  float throttle = 0.0f;
  float steer = 0.0f;
  float skill = 0.9f;
};

class PlayerDriver : public engine::Component {
 public:
  // What every player car obeys; one setting for the whole run (there is one player).
  static DriveCommand command;

  // The autopilot's next waypoint on the route it drives.
  std::size_t next_waypoint() const { return state_.next; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void fixed_update() override;

 private:
  CarController* car();

  DriverState state_;
  std::uint64_t route_id_ = 0;  // the object of the route `state_` belongs to
  // The car on this object, looked up again only after the tree changed.
  engine::ComponentLookup<CarController> car_;
};

}  // namespace platform
