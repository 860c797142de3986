#pragma once
// The vehicle kit's car: a simple, deterministic driving model stepped in the physics step. A driver
// (player input, autopilot or the AI) writes the throttle/steer/brake inputs; the car moves only while its
// driver has control (`canControl`) and the component is enabled.
//
// Every car is also a body, while its object is active, even with the controller switched off: a
// footprint that the kit's world keeps apart from other cars' and inside the road's edges (see
// VehicleWorld).
//
// Units: speed in km/h (the unit in which the game compares 190), torque in N·m, distances in metres.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/component.h"
#include "platform/vehicle/driving_line.h"
#include "platform/vehicle/footprint.h"

namespace platform {

class NosButton;
class VehicleWorld;

// Where the world last placed a car on the road.
struct RoadPlace {
  bool known = false;                                // false without a road
  float s = 0.0f;                                    // station along the road's line, metres
  float d = 0.0f;                                    // lateral offset, metres, positive to the right
  std::size_t piece = static_cast<std::size_t>(-1);  // piece of the line, a hint for the next search
  std::size_t slot = 0;                              // index in VehicleWorld::by_station()
};

class CarController : public engine::Component {
 public:
  static constexpr float kKmhPerMs = 3.6f;  // speeds are kept in km/h, the physics works in m/s
  // --- tuning (set by the game at the car's first frame) ---
  float maxspeed = 180.0f;               // top speed, km/h
  float engineTorque = 1500.0f;          // maximum engine torque
  float maxEngineTorqueAtRPM = 4000.0f;  // engine speed of maximum torque
  float brakeTorque = 30000.0f;
  float mass = 1200.0f;  // kg; torque over mass sets the acceleration
  float length = 4.4f;   // footprint, metres
  float width = 1.9f;
  // Right of way in traffic: a driver yields to a car with a higher value; on equal values the car
  // behind yields.
  std::int32_t avoidancePriority = 0;

  // --- state ---
  bool canControl = false;  // the driver (player or AI) may drive the car
  float speed = 0.0f;       // current speed, km/h; the game may set it (0 to halt a car)
  float drag = 0.05f;       // rigid-body drag; a high value brings the car to rest
  float NOS = 0.0f;         // NOS reserve; 100 shows as a full gauge, no upper cap
  bool useNOS = false;      // NOS activation: while set and the reserve is above 5, the NOS button is held
  NosButton* nosButton = nullptr;  // the on-screen button this car holds while NOS is active (player car)
  float cameraDistance = 0.0f;     // the race camera's follow distance when it was last recorded

  // --- driver inputs, each clamped: throttle and brake 0..1, steer -1 (left) .. 1 (right) ---
  float throttle_input = 0.0f;
  float steer_input = 0.0f;
  float brake_input = 0.0f;

  // +25 at a reserve of 75 or less, else +100.
  void PickNos();
  // Records the shared race camera's current follow distance in this car.
  void RecordCameraDistance();
  bool boosting() const { return boosting_; }
  double distance_driven() const { return distance_driven_; }
  Footprint footprint() const;
  // Where the car points on the ground (x, z), a unit vector: the direction it last drove in while its
  // rotation is the one it turned to, else from the rotation.
  glm::vec2 ground_forward() const;
  const RoadPlace& road_place() const { return place_; }
  const VehicleWorld* world() const { return world_.get(); }
  int barrier_touches() const { return barrier_touches_; }  // times it ran into a road edge
  // Where `pos` is on `line` (DrivingLine::locate); the world and the car's driver both ask from where the
  // car stands, so the answer is kept for the next question from the same point.
  const DrivingLine::Station& locate_on(const DrivingLine& line, glm::vec2 pos, std::size_t hint) const {
    return line.locate(pos, hint, fix_);
  }

  // --- the model's limits, for drivers that plan ahead ---
  static constexpr float kGrip = 16.0f;          // m/s²: the sideways acceleration the tyres hold
  static constexpr float kMinTurnRadius = 5.0f;  // metres, at full lock
  static constexpr float kNosTopSpeed = 1.25f;   // top speed while boosting, times maxspeed
  // Brake torque per kilogram to m/s² at full brake: 30000 N·m on 1200 kg stops at 7.5 m/s².
  static constexpr float kBrakeToDecel = 0.3f;
  // The fastest the car can turn at `speed_ms` (m/s), in rad/s: the steering lock bounds it at low
  // speed, the grip at high speed.
  // Inline: drivers ask these for every car in every step.
  static float max_yaw_rate(float speed_ms) {
    const float v = std::max(speed_ms, 0.0f);
    if (v <= 0.0f) return 0.0f;
    return std::min(v / kMinTurnRadius, kGrip / v);
  }
  // m/s² at full brake
  float brake_deceleration() const { return kBrakeToDecel * brakeTorque / std::max(mass, 1.0f); }
  // km/h, with the NOS bonus while boosting
  float top_speed() const { return boosting_ ? maxspeed * kNosTopSpeed : maxspeed; }

  CarController();
  ~CarController() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void on_destroy() override;
  void fixed_update() override;

 private:
  friend class VehicleWorld;

  void update_nos(float dt);
  // Its rotation (`q`, read from its transform) is still the one it turned to last.
  bool kept_heading(const glm::quat& q) const;
  glm::vec2 ground_forward(const glm::quat& rotation) const;
  // The heading in degrees, [0, 360): the one the car turned to last while kept, else read back from the
  // rotation (the game or a bump turned it).
  float heading(const engine::Transform& t) const;
  // Turns the car to `yaw` (degrees, driving along `forward`) and moves it to `position`.
  void turn_to(engine::Transform& t, float yaw, glm::vec2 forward, const glm::vec3& position);

  std::shared_ptr<VehicleWorld> world_;
  // The heading the car turned to last, the direction it then drove in and the rotation it gave.
  float yaw_ = 0.0f;
  glm::vec2 yaw_forward_{0.0f, 1.0f};
  glm::quat yaw_rotation_{0.0f, 0.0f, 0.0f, 0.0f};  // no rotation is this one (not unit)
  RoadPlace place_;
  mutable DrivingLine::Fix fix_;
  std::uint64_t join_order_ = 0;
  std::uint64_t listed_ = 0;  // the world's mark while it lists the cars by station
  int barrier_touches_ = 0;
  bool at_barrier_ = false;
  bool boosting_ = false;
  bool holding_button_ = false;  // this car pressed nosButton and has not released it yet
  double distance_driven_ = 0.0;
};

}  // namespace platform
