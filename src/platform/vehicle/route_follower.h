#pragma once
// How a computer driver takes a car along a route. It drives the route's rounded line at a lateral offset
// of its own (its line), pursuing a point a little ahead at that offset, and aims for a speed set by the
// arcs ahead (each arc's speed from its radius at that offset and the grip, reached by braking in time).
// Around other cars it moves over to pass the car ahead when there is room and follows it when there is
// none, keeps clear of cars alongside (dropping back when it must yield and cannot move over), and stays
// inside the road. It looks round every few steps, and holds what it then planned in between: its way round
// the cars ahead and behind, where its own line runs, and which corner ahead sets its speed. It keeps
// clear of the cars alongside, and measures the corner that sets its speed, at every step. It asks for NOS on
// straights when it has reserve and the way ahead is clear. Shared by the AI and the player's autopilot.
// Everything is measured in the ground plane.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/vehicle/driving_line.h"

namespace platform {

class CarController;
class WaypointRoute;

struct DriveInputs {
  float throttle = 0.0f;
  float steer = 0.0f;
  float brake = 0.0f;
  bool nos = false;  // asks for NOS
};

// A driver's own line: its offset from the road's line as a share of the room it has on either side
// (-1 the left limit, 1 the right), swinging slowly along the track.
struct OwnLine {
  float bias = 0.0f;
  float swing = 0.0f;
  float wavelength = 300.0f;  // metres
  float phase = 0.0f;         // radians
  float offset(float station) const;
};

// The first rounded corner not yet behind a driver, as last found: corners behind stay behind while it
// moves on, so the next look ahead starts there.
struct CornerMark {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::uint64_t line = 0;  // the line's build it was found on; 0 for none
  std::size_t from = 0;    // the corner the search began at
  std::size_t ahead = 0;
  float station = 0.0f;       // where the driver was
  std::size_t limit = kNone;  // the corner that set the lowest speed, kNone for none
};

// Where across the road the cars around let a driver go and how fast at most: its plan for the traffic.
struct TrafficPlan {
  float lateral = 0.0f;
  float speed_cap = std::numeric_limits<float>::max();  // m/s
  bool clear = true;                                    // nobody in the way ahead, or a free lane to pass in
  bool pulling_out = false;  // moving over round a halted or much slower car: across more steeply
};

// What a driver keeps from one step to the next.
struct DriverState {
  std::size_t next = 0;                      // index of the waypoint being driven to
  std::size_t piece = DrivingLine::kNoHint;  // where on the line it was last found
  float lateral = 0.0f;                      // the offset it steers for, metres, right positive
  bool placed = false;                       // `lateral` has been taken from where the car stood
  CornerMark corners;
  TrafficPlan traffic;       // as last planned, before keeping clear of the cars alongside
  std::size_t looks_in = 0;  // steps until the driver next looks round (see RouteFollower::drive)
};

class RouteFollower {
 public:
  float skill = 0.9f;  // 0..1: share of the grip and braking it dares to use, and of the top speed
  float pace = 1.0f;   // scales the top speed it aims for
  OwnLine line;

  // Inputs for `car` this step. `state.next` is advanced as waypoints are reached or passed; at the
  // route's size the route is done and the car runs on straight, easing off.
  DriveInputs drive(const CarController& car, const WaypointRoute& route, DriverState& state) const;
};

}  // namespace platform
