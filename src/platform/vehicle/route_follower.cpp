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
constexpr float kReach = 4.0f;  // metres: a waypoint this close counts as reached
constexpr float kPassWindow =
    30.0f;                         // metres: how far from a waypoint "beyond it" still counts as passing it
constexpr float kMaxCut = 5.0f;    // metres: how far a rounded corner may pass inside its waypoint
constexpr float kMinTurn = 0.01f;  // radians: bends below this are driven straight
constexpr float kFinishThrottle = 0.4f;  // running on past the end of the route
constexpr float kHeadingTime = 0.5f;     // seconds to take out a heading error past the end

V2 flat(const glm::vec3& p) {
  return {p.x, p.z};
}

V2 direction(V2 from, V2 to, V2 fallback) {
  const V2 d = to - from;
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : fallback;
}

// A quarter turn to the right in the ground plane (x right, z forward).
V2 right_of(V2 h) {
  return {h.y, -h.x};
}
V2 turn_right(V2 v, float angle) {
  return v * std::cos(angle) + right_of(v) * std::sin(angle);
}

// Signed angle from the heading `fwd` to `d`, positive to the right.
float bearing(V2 d, V2 fwd) {
  return std::atan2(glm::dot(d, right_of(fwd)), glm::dot(d, fwd));
}

// The steer that asks for `yaw_rate` (rad/s) at speed `v`.
float steer_for(float yaw_rate, float v) {
  const float limit = CarController::max_yaw_rate(v);
  if (limit < 1e-3f)
    return std::clamp(yaw_rate * 4.0f, -1.0f, 1.0f);  // barely rolling: turn the wheel anyway
  return std::clamp(yaw_rate / limit, -1.0f, 1.0f);
}

// The driving line: straights joined by arcs. Each arc is tangent to both legs of its waypoint, meets
// them no further out than their midpoints (so neighbouring arcs never overlap) and passes at most
// kMaxCut inside the waypoint. Piece 2j is the straight leaving waypoint j, piece 2j+1 the arc at j+1.
class Line {
 public:
  struct Corner {
    V2 entry{0.0f}, exit{0.0f}, center{0.0f};
    float radius = 0.0f;
    float turn = 0.0f;  // radians
    float cut = 0.0f;   // distance from the waypoint back to the entry
    float side = 1.0f;  // +1 turning right, -1 left
    bool round = false;
  };

  explicit Line(const std::vector<glm::vec3>& points) {
    p_.reserve(points.size());
    for (const glm::vec3& q : points) p_.push_back(flat(q));
    corners_.resize(p_.size());
    for (std::size_t j = 0; j < p_.size(); ++j) corners_[j] = make_corner(j);
  }

  std::size_t size() const { return p_.size(); }
  V2 point(std::size_t i) const { return p_[i]; }
  const Corner& corner(std::size_t j) const { return corners_[j]; }
  float leg(std::size_t i) const { return glm::length(p_[i + 1] - p_[i]); }  // waypoint i to i+1
  V2 dir_into(std::size_t i) const {
    if (i == 0) return p_.size() > 1 ? direction(p_[0], p_[1], V2(0.0f, 1.0f)) : V2(0.0f, 1.0f);
    return direction(p_[i - 1], p_[i], dir_into(0));
  }
  V2 dir_out_of(std::size_t i) const {
    return i + 1 < p_.size() ? direction(p_[i], p_[i + 1], dir_into(i)) : dir_into(i);
  }

  std::size_t pieces() const { return p_.size() < 2 ? 0 : 2 * p_.size() - 3; }
  float piece_length(std::size_t q) const {
    if (q % 2 == 0) return glm::length(corners_[q / 2 + 1].entry - corners_[q / 2].exit);
    const Corner& c = corners_[q / 2 + 1];
    return c.round ? c.radius * c.turn : 0.0f;
  }
  V2 piece_point(std::size_t q, float u) const {
    if (q % 2 == 0) {
      const V2 a = corners_[q / 2].exit;
      const V2 b = corners_[q / 2 + 1].entry;
      return a + direction(a, b, dir_out_of(q / 2)) * u;
    }
    const Corner& c = corners_[q / 2 + 1];
    if (!c.round) return c.entry;
    return c.center + turn_right(c.entry - c.center, c.side * u / c.radius);
  }
  // The nearest point of piece q to `pos`, as a distance along the piece.
  float project(std::size_t q, V2 pos) const {
    const float len = piece_length(q);
    if (q % 2 == 0) {
      const V2 a = corners_[q / 2].exit;
      return std::clamp(glm::dot(pos - a, direction(a, corners_[q / 2 + 1].entry, dir_out_of(q / 2))), 0.0f,
                        len);
    }
    const Corner& c = corners_[q / 2 + 1];
    if (!c.round) return 0.0f;
    const V2 r0 = c.entry - c.center;
    const V2 r = pos - c.center;
    const float angle = c.side * std::atan2(glm::dot(r, right_of(r0)), glm::dot(r, r0));
    return std::clamp(angle, 0.0f, c.turn) * c.radius;
  }
  // The point `ahead` metres on from distance u along piece q; past the end, straight on.
  V2 walk(std::size_t q, float u, float ahead) const {
    for (; q < pieces(); ++q, u = 0.0f) {
      const float len = piece_length(q);
      if (u + ahead <= len) return piece_point(q, u + ahead);
      ahead -= std::max(len - u, 0.0f);
    }
    return p_.back() + dir_into(p_.size() - 1) * ahead;
  }

 private:
  Corner make_corner(std::size_t j) const {
    Corner c;
    c.entry = c.exit = p_[j];
    if (j == 0 || j + 1 >= p_.size()) return c;
    const V2 in = dir_into(j);
    const V2 out = dir_out_of(j);
    c.turn = std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f));
    if (c.turn < kMinTurn) return c;
    c.round = true;
    c.side = glm::dot(out, right_of(in)) > 0.0f ? 1.0f : -1.0f;
    // The arc's deepest point lies cut·tan(turn/4) inside the waypoint.
    c.cut = std::min({0.5f * leg(j - 1), 0.5f * leg(j), kMaxCut / std::tan(0.25f * c.turn)});
    c.radius = c.cut / std::tan(std::min(0.5f * c.turn, 1.55f));
    c.entry = p_[j] - in * c.cut;
    c.exit = p_[j] + out * c.cut;
    c.center = c.entry + right_of(in) * (c.side * c.radius);
    return c;
  }

  std::vector<V2> p_;
  std::vector<Corner> corners_;
};

}  // namespace

DriveInputs RouteFollower::drive(const CarController& car, const std::vector<glm::vec3>& points,
                                 std::size_t& next) const {
  DriveInputs in;
  const Line line(points);
  const std::size_t n = line.size();
  if (n == 0) return in;

  const engine::Transform& t = car.transform();
  const V2 pos = flat(t.position());
  const V2 fwd = direction(V2(0.0f), flat(t.forward()), V2(0.0f, 1.0f));
  const float v = std::max(car.speed, 0.0f) / kKmhPerMs;

  // Reached, or passed: beyond the line that halves the corner at the waypoint (through the middle of
  // its arc). Overshooting a waypoint must not leave the car chasing it backwards.
  while (next < n) {
    const V2 to = pos - line.point(next);
    const float d = glm::length(to);
    const V2 across = direction(V2(0.0f), line.dir_into(next) + line.dir_out_of(next), line.dir_into(next));
    const float window = std::max(kPassWindow, next > 0 ? line.leg(next - 1) : 0.0f);
    if (d < kReach || (glm::dot(to, across) > 0.0f && d < window))
      ++next;
    else
      break;
  }

  if (next >= n) {
    // Past the finish: straight on along the last leg, easing off.
    in.steer = steer_for(bearing(line.dir_into(n - 1), fwd) / kHeadingTime, v);
    in.throttle = kFinishThrottle;
    return in;
  }

  // Steering: pure pursuit of a point a little ahead on the driving line.
  const float look = std::clamp(3.0f + 0.3f * v, 5.0f, 15.0f);
  V2 aim = line.point(0);
  std::size_t on_piece = line.pieces();  // none: still heading for the first waypoint
  if (next == 0) {
    const float to_first = glm::length(line.point(0) - pos);
    if (to_first < look && line.pieces() > 0) aim = line.walk(0, 0.0f, look - to_first);
  } else {
    // The car is somewhere between the arc at the last waypoint and the arc at the next one.
    const std::size_t first = 2 * (next - 1) > 0 ? 2 * (next - 1) - 1 : 0;
    const std::size_t last = std::min(2 * next, line.pieces() - 1);
    float best = std::numeric_limits<float>::max();
    float along = 0.0f;
    for (std::size_t q = first; q <= last; ++q) {
      const float u = line.project(q, pos);
      const float d = glm::length(line.piece_point(q, u) - pos);
      if (d < best) {
        best = d;
        on_piece = q;
        along = u;
      }
    }
    aim = line.walk(on_piece, along, look);
  }
  const V2 to_aim = aim - pos;
  const float alpha = bearing(to_aim, fwd);
  if (std::abs(alpha) >= kHalfPi) {
    in.steer = alpha > 0.0f ? 1.0f : -1.0f;
  } else {
    const float reach = std::max(glm::length(to_aim), 1.0f);
    in.steer = steer_for(2.0f * std::sin(alpha) / reach * std::max(v, 0.5f), v);
  }

  // Speed: the lowest of the top speed it aims for and what each arc ahead allows from here.
  const float s = std::clamp(skill, 0.0f, 1.0f);
  const float grip = CarController::kGrip * (0.55f + 0.35f * s);
  const float decel = std::max(car.brake_deceleration() * (0.5f + 0.3f * s), 1.0f);
  float target = car.maxspeed / kKmhPerMs * pace * (0.85f + 0.15f * s);
  auto arc_speed = [&](const Line::Corner& c, float dist_to_entry) {
    return std::sqrt(grip * c.radius + 2.0f * decel * std::max(dist_to_entry, 0.0f));
  };
  if (next >= 2 && on_piece == 2 * (next - 1) - 1 && line.corner(next - 1).round)
    target = std::min(target, arc_speed(line.corner(next - 1), 0.0f));  // still on the last arc
  const float horizon = v * v / (2.0f * decel) + 2.0f * look + 20.0f;
  float dist = glm::length(line.point(next) - pos);
  for (std::size_t j = next; j + 1 < n && dist < horizon; ++j) {
    if (line.corner(j).round) target = std::min(target, arc_speed(line.corner(j), dist - line.corner(j).cut));
    dist += line.leg(j);
  }

  const float error = target - v;
  if (error >= 0.0f)
    in.throttle = std::clamp(error * 0.5f, 0.0f, 1.0f);
  else if (error < -0.3f)
    in.brake = std::clamp(-error * 0.8f, 0.0f, 1.0f);
  return in;
}

}  // namespace platform
