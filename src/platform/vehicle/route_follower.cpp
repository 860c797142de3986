#include "platform/vehicle/route_follower.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/transform.h"
#include "platform/vehicle/car_controller.h"

namespace platform {

namespace {

using V2 = glm::vec2;

constexpr float kKmhPerMs = 3.6f;
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kReach = 4.0f;           // metres: a waypoint this close counts as reached
constexpr float kPassWindow = 30.0f;     // metres: how far from a waypoint "beyond it" still counts as passing it
constexpr float kFinishThrottle = 0.4f;  // running on past the end of the route
constexpr float kHeadingTime = 0.5f;     // seconds to take out a heading error past the end

V2 flat(const glm::vec3& p) { return {p.x, p.z}; }

V2 direction(V2 from, V2 to, V2 fallback) {
  const V2 d = to - from;
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : fallback;
}

// Signed angle from the car's heading to `d`, positive to the right.
float bearing(V2 d, V2 fwd, V2 right) { return std::atan2(glm::dot(d, right), glm::dot(d, fwd)); }

// The steer that asks for `yaw_rate` (rad/s) at speed `v`.
float steer_for(float yaw_rate, float v) {
  const float limit = CarController::max_yaw_rate(v);
  if (limit < 1e-3f) return std::clamp(yaw_rate * 4.0f, -1.0f, 1.0f);  // barely rolling: turn the wheel anyway
  return std::clamp(yaw_rate / limit, -1.0f, 1.0f);
}

}  // namespace

DriveInputs RouteFollower::drive(const CarController& car, const std::vector<glm::vec3>& points,
                                 std::size_t& next) const {
  DriveInputs in;
  const std::size_t n = points.size();
  if (n == 0) return in;
  std::vector<V2> p;
  p.reserve(n);
  for (const glm::vec3& q : points) p.push_back(flat(q));

  const engine::Transform& t = car.transform();
  const V2 pos = flat(t.position());
  const V2 fwd = direction(V2(0.0f), flat(t.forward()), V2(0.0f, 1.0f));
  const V2 right(fwd.y, -fwd.x);
  const float v = std::max(car.speed, 0.0f) / kKmhPerMs;
  const V2 first_dir = n > 1 ? direction(p[0], p[1], fwd) : fwd;
  auto dir_into = [&](std::size_t i) { return i > 0 ? direction(p[i - 1], p[i], first_dir) : first_dir; };
  auto dir_out_of = [&](std::size_t i) { return i + 1 < n ? direction(p[i], p[i + 1], dir_into(i)) : dir_into(i); };

  // Reached, or passed: beyond the line that halves the corner at the waypoint. Cutting a corner
  // never comes within kReach of it, and overshooting one must not leave the car chasing it backwards.
  while (next < n) {
    const V2 to = pos - p[next];
    const float d = glm::length(to);
    if (d < kReach) {
      ++next;
      continue;
    }
    const V2 across = direction(V2(0.0f), dir_into(next) + dir_out_of(next), dir_into(next));
    const float window = std::max(kPassWindow, next > 0 ? glm::length(p[next] - p[next - 1]) : 0.0f);
    if (glm::dot(to, across) > 0.0f && d < window) {
      ++next;
      continue;
    }
    break;
  }

  if (next >= n) {
    // Past the finish: straight on along the last leg, easing off.
    const float error = bearing(dir_into(n - 1), fwd, right);
    in.steer = steer_for(error / kHeadingTime, v);
    in.throttle = kFinishThrottle;
    return in;
  }

  // Steering: pure pursuit of the point `look` metres on along the route from the car's place on it.
  const float look = std::clamp(4.0f + 0.5f * v, 6.0f, 24.0f);
  V2 at = pos;
  if (next > 0) {
    const V2 a = p[next - 1];
    const V2 ab = p[next] - a;
    const float len2 = glm::dot(ab, ab);
    const float u = len2 > 1e-8f ? std::clamp(glm::dot(pos - a, ab) / len2, 0.0f, 1.0f) : 1.0f;
    at = a + ab * u;
  }
  float remain = look;
  std::size_t i = next;
  V2 aim = at;
  for (; i < n; ++i) {
    const float seg = glm::length(p[i] - at);
    if (seg >= remain) {
      aim = at + (p[i] - at) * (remain / seg);
      break;
    }
    remain -= seg;
    at = p[i];
  }
  if (i == n) aim = p[n - 1] + dir_into(n - 1) * remain;  // the look-ahead runs off the end: extend the last leg
  const V2 to_aim = aim - pos;
  const float alpha = bearing(to_aim, fwd, right);
  if (std::abs(alpha) >= kHalfPi) {
    in.steer = alpha > 0.0f ? 1.0f : -1.0f;
  } else {
    const float reach = std::max(glm::length(to_aim), 1.0f);
    in.steer = steer_for(2.0f * std::sin(alpha) / reach * std::max(v, 0.5f), v);
  }

  // Speed: the lowest of the top speed it aims for and what each corner ahead allows from here.
  const float s = std::clamp(skill, 0.0f, 1.0f);
  const float grip = CarController::kGrip * (0.45f + 0.4f * s);
  const float decel = std::max(car.brake_deceleration() * (0.5f + 0.3f * s), 1.0f);
  float target = car.maxspeed / kKmhPerMs * pace * (0.85f + 0.15f * s);
  // A corner's radius is that of the arc meeting both legs at their midpoints; its speed holds from
  // the start of that arc, and braking at `decel` must get the car there.
  auto corner_speed = [&](std::size_t j, float dist_to) {
    const float len_in = glm::length(p[j] - p[j - 1]);
    const float len_out = glm::length(p[j + 1] - p[j]);
    const float turn = std::acos(std::clamp(glm::dot(dir_into(j), dir_out_of(j)), -1.0f, 1.0f));
    if (turn < 0.02f) return std::numeric_limits<float>::max();
    const float half = 0.5f * std::min(len_in, len_out);
    const float radius = half / std::tan(0.5f * turn);
    const float entry = std::max(dist_to - half, 0.0f);
    return std::sqrt(grip * radius + 2.0f * decel * entry);
  };
  // The corner just passed still holds while the car is on its arc.
  if (next >= 2 && glm::length(pos - p[next - 1]) < 0.5f * glm::length(p[next] - p[next - 1]))
    target = std::min(target, corner_speed(next - 1, 0.0f));
  const float horizon = v * v / (2.0f * decel) + 2.0f * look + 20.0f;
  float dist = glm::length(p[next] - pos);
  for (std::size_t j = next; j + 1 < n && dist < horizon; ++j) {
    if (j >= 1) target = std::min(target, corner_speed(j, dist));
    dist += glm::length(p[j + 1] - p[j]);
  }

  const float error = target - v;
  if (error >= 0.0f)
    in.throttle = std::clamp(error * 0.5f, 0.0f, 1.0f);
  else if (error < -0.5f)
    in.brake = std::clamp((-error - 0.5f) * 0.3f, 0.0f, 1.0f);
  return in;
}

float RouteFollower::distance_to_route(const std::vector<glm::vec3>& points, const glm::vec3& p) {
  if (points.empty()) return std::numeric_limits<float>::max();
  const V2 q = flat(p);
  float best = glm::length(q - flat(points[0]));
  for (std::size_t i = 1; i < points.size(); ++i) {
    const V2 a = flat(points[i - 1]);
    const V2 ab = flat(points[i]) - a;
    const float len2 = glm::dot(ab, ab);
    const float u = len2 > 1e-8f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::length(q - (a + ab * u)));
  }
  return best;
}

}  // namespace platform
