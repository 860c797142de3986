#pragma once
// A run with the vehicle kit alone: cars, routes and laps timed frame by frame, for the kit's tests.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/driving_line.h"
#include "platform/vehicle/mobile_controls.h"
#include "platform/vehicle/player_driver.h"
#include "platform/vehicle/race_camera.h"
#include "platform/vehicle/vehicle_world.h"
#include "platform/vehicle/waypoint_route.h"
#include "support/engine_fixture.h"

namespace test_support {

using platform::CarController;
using platform::DrivingLine;
using platform::PlayerDriver;
using platform::RaceCamera;
using platform::WaypointRoute;

constexpr float kPi = 3.14159265358979323846f;

// A closed loop: a w × h rectangle with corners rounded at radius r, a waypoint every 45° on the
// corners and about every 40 m on the straights, ending one step short of the start.
std::vector<glm::vec3> rounded_rectangle(float w, float h, float r);
// Ground-plane distance from p to the polyline.
float off_route(const std::vector<glm::vec3>& pts, glm::vec3 p);
float yaw_towards(glm::vec3 from, glm::vec3 to);

class VehicleFixture : public EngineFixture {
 protected:
  void SetUp() override {
    PlayerDriver::command = {};
    platform::MobileControls::reset();
    RaceCamera::instance = nullptr;  // a run torn down without hooks leaves it behind
  }
  void TearDown() override { RaceCamera::instance = nullptr; }

  CarController& make_car(glm::vec3 pos = glm::vec3(0.0f), float yaw = 0.0f) {
    engine::SceneObject& o = engine().create_object("Car");
    o.transform().set_position(pos);
    o.transform().set_euler_angles({0.0f, yaw, 0.0f});
    auto& car = o.add_component<CarController>();
    car.maxspeed = 220.0f;
    car.engineTorque = 2000.0f;
    car.brakeTorque = 30000.0f;
    return car;
  }
  WaypointRoute& make_route(const std::vector<glm::vec3>& pts) {
    engine::SceneObject& o = engine().create_object("Waypoints Container");
    for (std::size_t i = 0; i < pts.size(); ++i)
      engine().create_object("Waypoint " + std::to_string(i), &o).transform().set_position(pts[i]);
    return o.add_component<WaypointRoute>();
  }
  // A car at the route's start, facing along its first leg, with control.
  CarController& car_on_start(const std::vector<glm::vec3>& pts) {
    CarController& car = make_car(pts[0], yaw_towards(pts[0], pts[1]));
    car.canControl = true;
    return car;
  }
  void run_seconds(double s) { engine().run_frames(static_cast<std::uint64_t>(std::llround(s * 60.0))); }

  struct Lap {
    bool finished = false;
    double seconds = 0.0;
    float worst_off_route = 0.0f;
    float worst_off_road = 0.0f;  // from the road's rounded line
    std::vector<glm::vec3> path;  // sampled every half second
  };
  // Runs until `next()` reaches the end of the route, or the time limit.
  template <class Next>
  Lap drive_lap(const CarController& car, const std::vector<glm::vec3>& pts, Next next,
                double limit = 120.0) {
    Lap lap;
    for (int frame = 0; frame < static_cast<int>(limit * 60.0) && !lap.finished; ++frame) {
      engine().run_frame();
      const glm::vec3 p = car.transform().position();
      lap.worst_off_route = std::max(lap.worst_off_route, off_route(pts, p));
      if (const WaypointRoute* road = car.world() ? car.world()->road() : nullptr)
        lap.worst_off_road =
            std::max(lap.worst_off_road, road->line().locate({p.x, p.z}, DrivingLine::kNoHint).distance);
      if (frame % 30 == 0) lap.path.push_back(p);
      lap.finished = next() >= pts.size();
      lap.seconds = (frame + 1) / 60.0;
    }
    return lap;
  }
};

}  // namespace test_support
