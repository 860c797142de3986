#include "platform/vehicle/driving_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

using V2 = DrivingLine::V2;

constexpr float kMaxCut = 5.0f;         // metres: how far a rounded corner may pass inside its waypoint
constexpr float kMinTurn = 0.01f;       // radians: bends below this are driven straight
constexpr std::size_t kHintReach = 3;   // pieces either side of the hint searched first
constexpr float kLostDistance = 30.0f;  // metres off the hinted pieces that call for a full search

V2 turn_right(V2 v, float angle) {
  return v * std::cos(angle) + DrivingLine::right_of(v) * std::sin(angle);
}

}  // namespace

V2 DrivingLine::direction(V2 from, V2 to, V2 fallback) {
  const V2 d = to - from;
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : fallback;
}

void DrivingLine::build(const std::vector<glm::vec3>& points) {
  const std::size_t n = points.size();
  p_.clear();
  for (const glm::vec3& q : points) p_.emplace_back(q.x, q.z);
  legs_.assign(n > 0 ? n - 1 : 0, 0.0f);
  for (std::size_t i = 0; i + 1 < n; ++i) legs_[i] = glm::length(p_[i + 1] - p_[i]);
  dir_in_.assign(n, V2(0.0f, 1.0f));
  dir_out_.assign(n, V2(0.0f, 1.0f));
  if (n > 1) dir_in_[0] = direction(p_[0], p_[1], V2(0.0f, 1.0f));
  for (std::size_t i = 1; i < n; ++i) dir_in_[i] = direction(p_[i - 1], p_[i], dir_in_[0]);
  for (std::size_t i = 0; i < n; ++i)
    dir_out_[i] = i + 1 < n ? direction(p_[i], p_[i + 1], dir_in_[i]) : dir_in_[i];

  corners_.resize(n);
  deepest_cut_ = 0.0f;
  for (std::size_t j = 0; j < n; ++j) {
    corners_[j] = make_corner(j);
    if (corners_[j].round)
      deepest_cut_ = std::max(deepest_cut_, corners_[j].cut * std::tan(0.25f * corners_[j].turn));
  }

  const std::size_t m = pieces();
  piece_len_.assign(m, 0.0f);
  piece_start_.assign(m, 0.0f);
  float s = 0.0f;
  for (std::size_t q = 0; q < m; ++q) {
    if (q % 2 == 0) {
      piece_len_[q] = glm::length(corners_[q / 2 + 1].entry - corners_[q / 2].exit);
    } else {
      const Corner& c = corners_[q / 2 + 1];
      piece_len_[q] = c.round ? c.radius * c.turn : 0.0f;
    }
    piece_start_[q] = s;
    s += piece_len_[q];
  }
  corner_station_.assign(n, 0.0f);
  for (std::size_t j = 1; j < n; ++j) corner_station_[j] = j + 1 < n ? piece_start_[2 * j - 1] : s;
}

DrivingLine::Corner DrivingLine::make_corner(std::size_t j) const {
  Corner c;
  c.entry = c.exit = p_[j];
  c.in = dir_in_[j];
  if (j == 0 || j + 1 >= p_.size()) return c;
  const V2 in = dir_in_[j];
  const V2 out = dir_out_[j];
  c.turn = std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f));
  if (c.turn < kMinTurn) return c;
  c.round = true;
  c.side = glm::dot(out, right_of(in)) > 0.0f ? 1.0f : -1.0f;
  // The arc meets both legs no further out than their midpoints, so neighbouring arcs never overlap; its
  // deepest point lies cut·tan(turn/4) inside the waypoint.
  c.cut = std::min({0.5f * legs_[j - 1], 0.5f * legs_[j], kMaxCut / std::tan(0.25f * c.turn)});
  c.radius = c.cut / std::tan(std::min(0.5f * c.turn, 1.55f));
  c.entry = p_[j] - in * c.cut;
  c.exit = p_[j] + out * c.cut;
  c.center = c.entry + right_of(in) * (c.side * c.radius);
  return c;
}

V2 DrivingLine::piece_point(std::size_t q, float u) const {
  if (q % 2 == 0) {
    const V2 a = corners_[q / 2].exit;
    return a + direction(a, corners_[q / 2 + 1].entry, dir_out_[q / 2]) * u;
  }
  const Corner& c = corners_[q / 2 + 1];
  if (!c.round) return c.entry;
  return c.center + turn_right(c.entry - c.center, c.side * u / c.radius);
}

V2 DrivingLine::piece_tangent(std::size_t q, float u) const {
  if (q % 2 == 0) return direction(corners_[q / 2].exit, corners_[q / 2 + 1].entry, dir_out_[q / 2]);
  const Corner& c = corners_[q / 2 + 1];
  if (!c.round) return c.in;
  return turn_right(c.in, c.side * u / c.radius);
}

float DrivingLine::project(std::size_t q, V2 pos) const {
  const float len = piece_len_[q];
  if (q % 2 == 0) {
    const V2 a = corners_[q / 2].exit;
    const float u = glm::dot(pos - a, direction(a, corners_[q / 2 + 1].entry, dir_out_[q / 2]));
    const float lo = q == 0 ? -std::numeric_limits<float>::max() : 0.0f;
    const float hi = q + 1 == pieces() ? std::numeric_limits<float>::max() : len;
    return std::clamp(u, lo, hi);
  }
  const Corner& c = corners_[q / 2 + 1];
  if (!c.round) return 0.0f;
  const V2 r0 = c.entry - c.center;
  const V2 r = pos - c.center;
  const float angle = c.side * std::atan2(glm::dot(r, right_of(r0)), glm::dot(r, r0));
  return std::clamp(angle, 0.0f, c.turn) * c.radius;
}

V2 DrivingLine::walk(std::size_t q, float u, float ahead) const {
  for (; q < pieces(); ++q, u = 0.0f) {
    const float len = piece_len_[q];
    if (u + ahead <= len || q + 1 == pieces()) return piece_point(q, u + ahead);
    ahead -= std::max(len - u, 0.0f);
  }
  return p_.back() + dir_in_[p_.size() - 1] * ahead;
}

DrivingLine::Station DrivingLine::station_on(std::size_t q, V2 pos) const {
  Station st;
  st.piece = q;
  st.along = project(q, pos);
  st.s = piece_start_[q] + st.along;
  const V2 p = piece_point(q, st.along);
  st.d = glm::dot(pos - p, right_of(piece_tangent(q, st.along)));
  st.distance = glm::length(pos - p);
  return st;
}

DrivingLine::Station DrivingLine::search(V2 pos, std::size_t first, std::size_t last) const {
  Station best;
  best.distance = std::numeric_limits<float>::max();
  for (std::size_t q = first; q <= last; ++q) {
    const Station st = station_on(q, pos);
    if (st.distance < best.distance) best = st;
  }
  return best;
}

DrivingLine::Station DrivingLine::locate(V2 pos, std::size_t hint) const {
  const std::size_t m = pieces();
  if (m == 0) {
    Station st;
    if (!p_.empty()) {
      st.d = glm::dot(pos - p_[0], right_of(dir_in_[0]));
      st.distance = glm::length(pos - p_[0]);
    }
    return st;
  }
  if (hint < m) {
    const Station near =
        search(pos, hint > kHintReach ? hint - kHintReach : 0, std::min(hint + kHintReach, m - 1));
    if (near.distance < kLostDistance) return near;
  }
  return search(pos, 0, m - 1);
}

std::size_t DrivingLine::piece_at(float s) const {
  const auto it = std::upper_bound(piece_start_.begin(), piece_start_.end(), s);
  return it == piece_start_.begin() ? 0 : static_cast<std::size_t>(it - piece_start_.begin()) - 1;
}

V2 DrivingLine::at(float s, float d) const {
  if (pieces() == 0) return p_.empty() ? V2(0.0f) : p_[0] + right_of(dir_in_[0]) * d;
  const std::size_t q = piece_at(s);
  const float u = s - piece_start_[q];
  return piece_point(q, u) + right_of(piece_tangent(q, u)) * d;
}

V2 DrivingLine::tangent_at(float s) const {
  if (pieces() == 0) return p_.empty() ? V2(0.0f, 1.0f) : dir_in_[0];
  const std::size_t q = piece_at(s);
  return piece_tangent(q, s - piece_start_[q]);
}

}  // namespace platform
