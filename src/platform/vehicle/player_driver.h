#pragma once
// The player's side of a car: what the runner's `drive` command (a stand-in for the touch controls) asks:
// off, fixed inputs, or an autopilot that drives the active route like the AI at a given skill.
#include <cstdint>

#include "engine/component.h"

namespace platform {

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
  std::size_t next_waypoint() const { return next_; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void fixed_update() override;

 private:
  std::size_t next_ = 0;
  std::uint64_t route_id_ = 0;  // the object of the route `next_` belongs to
};

}  // namespace platform
