#include "platform/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "platform/vehicle/nos_button.h"
#include "platform/vehicle/race_camera.h"
#include "platform/vehicle/vehicle_world.h"

namespace platform {

namespace {

// Engine torque per kilogram to m/s² at full throttle from rest: a 2000 N·m, 1200 kg car pulls ~7 m/s².
constexpr float kTorqueToAccel = 4.2f;
// Drag acts as rolling friction plus a speed-proportional part, both per unit of drag. At the default
// 0.05 a coasting car barely slows; at 5 it out-pulls any engine, so a halted car stays put.
constexpr float kDragDecel = 6.0f;
constexpr float kDragPerSpeed = 0.1f;
constexpr float kNosAccel = 1.5f;
constexpr float kNosDrainPerSecond = 15.0f;
constexpr float kNosFloor = 5.0f;  // at or below this the NOS switches off

}  // namespace

CarController::CarController() = default;

CarController::~CarController() {
  if (world_) world_->remove_car(*this);
}

// A body from its creation to its destruction: a car whose controller is switched off (a halted car)
// still stands in the way.
void CarController::awake() {
  world_ = VehicleWorld::join(engine());
  world_->add_car(*this);
}

void CarController::on_destroy() {
  if (world_) world_->remove_car(*this);
}

Footprint CarController::footprint() const {
  const engine::Transform& t = transform();
  const glm::vec3 p = t.position();
  return {{p.x, p.z}, ground_forward(t.rotation()), 0.5f * length, 0.5f * width};
}

glm::vec2 CarController::ground_forward() const {
  return ground_forward(transform().rotation());
}

glm::vec2 CarController::ground_forward(const glm::quat& rotation) const {
  if (kept_heading(rotation)) return yaw_forward_;
  const glm::vec3 f = rotation * glm::vec3(0, 0, 1);
  const glm::vec2 heading(f.x, f.z);
  const float len = glm::length(heading);
  return len > 1e-6f ? heading / len : glm::vec2(0.0f, 1.0f);
}

void CarController::PickNos() {
  NOS += NOS <= 75.0f ? 25.0f : 100.0f;
}

void CarController::RecordCameraDistance() {
  if (RaceCamera::instance) cameraDistance = RaceCamera::instance->distance;
}

void CarController::update_nos(float dt) {
  const bool driving = canControl && std::clamp(throttle_input, 0.0f, 1.0f) > 0.0f;
  boosting_ = false;
  if (useNOS && NOS > kNosFloor) {
    if (nosButton) nosButton->pressed = true;
    holding_button_ = nosButton != nullptr;
    if (driving) {
      boosting_ = true;
      NOS = std::max(NOS - kNosDrainPerSecond * dt, 0.0f);
    }
  }
  if (useNOS && NOS <= kNosFloor) useNOS = false;
  // Released when the reserve runs out or the game switches NOS off.
  if (!useNOS && holding_button_) {
    if (nosButton) nosButton->pressed = false;
    holding_button_ = false;
  }
}

void CarController::fixed_update() {
  const float dt = static_cast<float>(engine().time().fixed_delta_time());
  update_nos(dt);

  float v = std::max(speed, 0.0f) / CarController::kKmhPerMs;
  const float resist = drag * (kDragDecel + kDragPerSpeed * v);
  float accel = -resist;
  float steer = 0.0f;
  if (canControl) {
    const float throttle = std::clamp(throttle_input, 0.0f, 1.0f);
    const float brake = std::clamp(brake_input, 0.0f, 1.0f);
    steer = std::clamp(steer_input, -1.0f, 1.0f);
    // Pull falls off with the cube of the speed ratio, so the car closes on its top speed but never
    // reaches it; above it (NOS just ended) the engine holds back.
    const float ratio = v / std::max(top_speed() / CarController::kKmhPerMs, 0.1f);
    const float falloff = std::max(1.0f - ratio * ratio * ratio, -1.0f);
    const float pull = kTorqueToAccel * engineTorque / std::max(mass, 1.0f) * (boosting_ ? kNosAccel : 1.0f);
    accel += pull * throttle * falloff - brake_deceleration() * brake;
  }
  const float v0 = v;
  v = std::max(v + accel * dt, 0.0f);
  speed = v * CarController::kKmhPerMs;
  if (v <= 0.0f && v0 <= 0.0f) return;  // at rest: leave the transform exactly as it is

  engine::Transform& t = transform();
  float yaw = heading(t);
  if (steer != 0.0f) yaw += steer * max_yaw_rate(v) * dt * (180.0f / std::numbers::pi_v<float>);
  const float rad = yaw * (std::numbers::pi_v<float> / 180.0f);
  const glm::vec3 forward(std::sin(rad), 0.0f, std::cos(rad));
  glm::vec3 p = t.position() + forward * (v * dt);
  p.y = 0.0f;
  turn_to(t, yaw, {forward.x, forward.z}, p);
  distance_driven_ += static_cast<double>(v * dt);
}

// Reading the heading back from the rotation costs an atan2 per car and step, and gives the angle turned
// to only up to rounding; the car keeps its own.
bool CarController::kept_heading(const glm::quat& q) const {
  return q.w == yaw_rotation_.w && q.x == yaw_rotation_.x && q.y == yaw_rotation_.y && q.z == yaw_rotation_.z;
}

float CarController::heading(const engine::Transform& t) const {
  return kept_heading(t.rotation()) ? yaw_ : t.euler_angle(1);
}

void CarController::turn_to(engine::Transform& t, float yaw, glm::vec2 forward, const glm::vec3& position) {
  if (yaw >= 360.0f) yaw -= 360.0f;  // a step turns far less than a whole turn
  if (yaw < 0.0f) yaw += 360.0f;
  if (yaw >= 360.0f) yaw = 0.0f;  // -tiny + 360 rounds up to 360
  t.set_pose(position, engine::quat_from_yaw(yaw));
  yaw_ = yaw;
  yaw_forward_ = forward;
  // A car's own rotation when it has no parent; under a turned parent the two differ, and the heading is
  // read back from the rotation each time, as it must.
  yaw_rotation_ = t.local_rotation();
}

const engine::ClassInfo& CarController::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<CarController>("CarController")
          .op("PickNos", &CarController::PickNos)
          .op("RecordCameraDistance", &CarController::RecordCameraDistance)
          .field("canControl", &CarController::canControl)
          .field("speed", &CarController::speed)
          .field("maxspeed", &CarController::maxspeed)
          .field("engineTorque", &CarController::engineTorque)
          .field("maxEngineTorqueAtRPM", &CarController::maxEngineTorqueAtRPM)
          .field("brakeTorque", &CarController::brakeTorque)
          .field("NOS", &CarController::NOS)
          .field("useNOS", &CarController::useNOS)
          .field("drag", &CarController::drag)
          .field("length", &CarController::length)
          .field("width", &CarController::width)
          .field("avoidancePriority", &CarController::avoidancePriority)
          .field("barrier_touches", [](const CarController& c) { return c.barrier_touches(); })
          .field("cameraDistance", &CarController::cameraDistance)
          .field("throttle_input", &CarController::throttle_input)
          .field("steer_input", &CarController::steer_input)
          .field("brake_input", &CarController::brake_input)
          .field("boosting", [](const CarController& c) { return c.boosting(); })
          .build();
  return ci;
}

}  // namespace platform
