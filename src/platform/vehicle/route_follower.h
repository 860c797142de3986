#pragma once
// How a computer driver takes a car along a route. The driving line is the waypoint polyline with
// each corner rounded into an arc, cut by at most a few metres; the car pursues a point a little
// ahead on that line and aims for a speed set by the arcs ahead (each arc's speed from its radius and
// the grip, reached by braking in time). Shared by the AI and the player's autopilot. Everything is
// measured in the ground plane.
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class CarController;

struct DriveInputs {
  float throttle = 0.0f;
  float steer = 0.0f;
  float brake = 0.0f;
};

class RouteFollower {
 public:
  float skill = 0.9f;  // 0..1: share of the grip and braking it dares to use, and of the top speed
  float pace = 1.0f;   // scales the top speed it aims for

  // Inputs for `car` this step; `next` is the index of the waypoint being driven to, advanced here as
  // waypoints are reached or passed. At points.size() the route is done and the car runs on straight.
  DriveInputs drive(const CarController& car, const std::vector<glm::vec3>& points, std::size_t& next) const;
};

}  // namespace platform
