#include "platform/vehicle/driving_line.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace platform {

namespace {

using V2 = DrivingLine::V2;

constexpr float kMaxCut = 5.0f;         // metres: how far a rounded corner may pass inside its waypoint
constexpr float kMinTurn = 0.01f;       // radians: bends below this are driven straight
constexpr float kLostDistance = 30.0f;  // metres off the hinted pieces that call for a full search
// Metres a piece's bounding circle must lie beyond the nearest piece so far to be skipped unmeasured: far
// more than rounding in either distance, so skipping never changes the answer.
constexpr float kBoundSlack = 0.05f;
// Metres from a piece within which a point is most often found (on the road or beside it): pieces that lie
// further apart than twice this from the hinted one are not measured from such a point.
constexpr float kNearReach = 12.0f;

std::atomic<std::uint64_t> next_build_id{1};

// `v` turned to the right by the angle whose cosine and sine are `turn`.
V2 turned(V2 v, V2 turn) {
  return v * turn.x + DrivingLine::right_of(v) * turn.y;
}

}  // namespace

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
  bisector_.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    bisector_[i] = direction(V2(0.0f), dir_in_[i] + dir_out_[i], dir_in_[i]);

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
  round_corners_.clear();
  first_round_.assign(n, 0);
  for (std::size_t j = 0; j < n; ++j) {
    first_round_[j] = round_corners_.size();
    const Corner& c = corners_[j];
    if (c.round)
      round_corners_.push_back({corner_station_[j], c.radius, c.radius * c.turn, c.side, c.radius});
  }
  for (std::size_t i = 0; i < round_corners_.size(); ++i)
    for (std::size_t k = i + 1; k < std::min(i + kNearCorners, round_corners_.size()); ++k)
      round_corners_[i].near_radius = std::min(round_corners_[i].near_radius, round_corners_[k].radius);
  build_pieces();
  build_id_ = next_build_id.fetch_add(1, std::memory_order_relaxed);
}

// Each straight's direction, and a circle around each piece but the two that run on past the ends.
void DrivingLine::build_pieces() {
  const std::size_t m = pieces();
  straight_dir_.assign(m / 2 + 1, V2(0.0f, 1.0f));
  for (std::size_t q = 0; q < m; q += 2)
    straight_dir_[q / 2] = direction(corners_[q / 2].exit, corners_[q / 2 + 1].entry, dir_out_[q / 2]);
  bounds_.assign(m, Bound{});
  for (std::size_t q = 1; q + 1 < m; ++q) {
    Bound& b = bounds_[q];
    if (q % 2 == 0) {
      const V2 a = corners_[q / 2].exit;
      const V2 e = corners_[q / 2 + 1].entry;
      b = {0.5f * (a + e), 0.5f * glm::length(e - a)};
      continue;
    }
    const Corner& c = corners_[q / 2 + 1];
    b.center = 0.5f * (c.entry + c.exit);
    // Half the chord plus the arc's rise above it.
    b.radius =
        0.5f * glm::length(c.exit - c.entry) + (c.round ? c.radius * (1.0f - std::cos(0.5f * c.turn)) : 0.0f);
  }
  build_near();
}

// A point within r of piece q lies at least D - r from a piece p that lies D from q, so p cannot be nearer
// to it than q while r < D / 2 (less a margin far beyond rounding). The pieces of q's neighbourhood that
// lie far from it set how near a point must be for only the others to be measured.
void DrivingLine::build_near() {
  const std::size_t m = pieces();
  near_.assign(m, Near{});
  for (std::size_t q = 0; q < m; ++q) {
    Near& near = near_[q];
    near.reach = kLostDistance;  // a search finding nothing nearer than this searches everywhere
    std::size_t first = 0;
    std::size_t last = 0;
    window(q, first, last);
    for (std::size_t p = first; p <= last; ++p) {
      if (p == q) continue;
      const float d = apart(q, p);
      if (d < 2.0f * kNearReach)
        near.pieces[near.count++] = p;
      else
        near.reach = std::min(near.reach, 0.5f * d - kBoundSlack);
    }
  }
}

namespace {

// The distance from `pos` to the segment from a to b.
float to_segment(V2 pos, V2 a, V2 b) {
  const V2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(pos - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(pos - (a + ab * t));
}

float cross(V2 a, V2 b) {
  return a.x * b.y - a.y * b.x;
}

// The distance between two segments: zero where they cross, else the least from an end to the other.
float between_segments(V2 a, V2 b, V2 c, V2 d) {
  const float c1 = cross(b - a, c - a), c2 = cross(b - a, d - a);
  const float c3 = cross(d - c, a - c), c4 = cross(d - c, b - c);
  if ((c1 <= 0.0f) != (c2 < 0.0f) && (c3 <= 0.0f) != (c4 < 0.0f)) return 0.0f;
  return std::min({to_segment(a, c, d), to_segment(b, c, d), to_segment(c, a, b), to_segment(d, a, b)});
}

}  // namespace

// The distance from `pos` to straight q, the end pieces running on without end as they do.
float DrivingLine::to_straight(std::size_t q, V2 pos) const {
  const V2 from = corners_[q / 2].exit;
  const float lo = q == 0 ? -std::numeric_limits<float>::max() : 0.0f;
  const float hi = q + 1 == pieces() ? std::numeric_limits<float>::max() : piece_len_[q];
  return glm::length(pos -
                     (from + straight_dir(q) * std::clamp(glm::dot(pos - from, straight_dir(q)), lo, hi)));
}

// How far apart two pieces lie at least: two inner straights as segments, else one piece against the
// other's bounding circle (an arc's, or an inner straight's when the other runs on without end).
float DrivingLine::apart(std::size_t q, std::size_t p) const {
  const std::size_t m = pieces();
  const auto endless = [&](std::size_t k) { return k == 0 || k + 1 == m; };
  if (endless(q) && endless(p)) return 0.0f;
  const Bound& bq = bounds_[q];
  const Bound& bp = bounds_[p];
  if (q % 2 == 0 && p % 2 == 0 && !endless(q) && !endless(p))
    return between_segments(corners_[q / 2].exit, corners_[q / 2 + 1].entry, corners_[p / 2].exit,
                            corners_[p / 2 + 1].entry);
  if (q % 2 == 0 && !endless(p)) return to_straight(q, bp.center) - bp.radius;
  if (p % 2 == 0 && !endless(q)) return to_straight(p, bq.center) - bq.radius;
  return glm::length(bq.center - bp.center) - bq.radius - bp.radius;  // two arcs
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
  if (q % 2 == 0) return corners_[q / 2].exit + straight_dir(q) * u;
  const Corner& c = corners_[q / 2 + 1];
  if (!c.round) return c.entry;
  return c.center + turned(c.entry - c.center, arc_turn(c, u));
}

V2 DrivingLine::piece_tangent(std::size_t q, float u) const {
  if (q % 2 == 0) return straight_dir(q);
  const Corner& c = corners_[q / 2 + 1];
  if (!c.round) return c.in;
  return turned(c.in, arc_turn(c, u));
}

V2 DrivingLine::arc_turn(const Corner& c, float u) {
  const float angle = c.side * u / c.radius;
  return {std::cos(angle), std::sin(angle)};
}

float DrivingLine::project(std::size_t q, V2 pos) const {
  const float len = piece_len_[q];
  if (q % 2 == 0) {
    const float u = glm::dot(pos - corners_[q / 2].exit, straight_dir(q));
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

// Most pieces measured are straights: theirs is worked out here, with project()'s and piece_point()'s
// arithmetic, without the calls.
inline DrivingLine::Nearest DrivingLine::nearest_on(std::size_t q, V2 pos) const {
  if (q % 2 != 0) return nearest_on_bend(q, pos);
  Nearest n;
  n.piece = q;
  const V2 from = corners_[q / 2].exit;
  const V2 dir = straight_dir(q);
  const float u = glm::dot(pos - from, dir);
  const float lo = q == 0 ? -std::numeric_limits<float>::max() : 0.0f;
  const float hi = q + 1 == pieces() ? std::numeric_limits<float>::max() : piece_len_[q];
  n.along = std::clamp(u, lo, hi);
  n.point = from + dir * n.along;
  n.distance = glm::length(pos - n.point);
  return n;
}

DrivingLine::Nearest DrivingLine::nearest_on_bend(std::size_t q, V2 pos) const {
  Nearest n;
  n.piece = q;
  n.along = project(q, pos);
  if (const Corner* c = arc(q)) {
    // The turn is kept for the offset, should this piece be the nearest.
    n.turn = arc_turn(*c, n.along);
    n.point = c->center + turned(c->entry - c->center, n.turn);
  } else {
    n.point = piece_point(q, n.along);
  }
  n.distance = glm::length(pos - n.point);
  return n;
}

inline void DrivingLine::consider(V2 pos, std::size_t q, Nearest& best) const {
  const Bound& b = bounds_[q];
  const V2 to = pos - b.center;
  const float reach = b.radius + best.distance + kBoundSlack;
  if (glm::dot(to, to) > reach * reach) return;
  const Nearest n = nearest_on(q, pos);
  if (n.beats(best)) best = n;
}

void DrivingLine::search(V2 pos, std::size_t first, std::size_t last, std::size_t skip_first,
                         std::size_t skip_last, Nearest& best) const {
  for (std::size_t q = first; q <= last; ++q) {
    if (q >= skip_first && q <= skip_last) {
      q = skip_last;
      continue;
    }
    consider(pos, q, best);
  }
}

DrivingLine::Station DrivingLine::station_of(const Nearest& n, V2 pos) const {
  Station st;
  if (n.piece == kNoHint) {
    st.distance = std::numeric_limits<float>::max();
    return st;
  }
  st.piece = n.piece;
  st.along = n.along;
  st.s = piece_start_[n.piece] + n.along;
  const Corner* c = arc(n.piece);
  V2 tangent;  // piece_tangent()'s, the arc's from the turn already worked out
  if (n.piece % 2 == 0)
    tangent = straight_dir(n.piece);
  else
    tangent = c ? turned(c->in, n.turn) : corners_[n.piece / 2 + 1].in;
  st.d = glm::dot(pos - n.point, right_of(tangent));
  st.distance = n.distance;
  return st;
}

DrivingLine::Station DrivingLine::locate(V2 pos, std::size_t hint) const {
  Fix fix;
  return locate(pos, hint, fix);
}

// The nearest piece among the hinted ones (all without a hint), or among all when that is far off; of
// equally near pieces the lowest. Pieces `fix` already measured from this point are not measured again.
const DrivingLine::Station& DrivingLine::locate_from(V2 pos, std::size_t hint, Fix& fix) const {
  const std::size_t m = pieces();
  if (m == 0) {
    fix = Fix{};
    if (!p_.empty()) {
      fix.station.d = glm::dot(pos - p_[0], right_of(dir_in_[0]));
      fix.station.distance = glm::length(pos - p_[0]);
    }
    return fix.station;
  }
  std::size_t first = 0;
  std::size_t last = 0;
  window(hint, first, last);
  const bool again = fix.line == build_id_ && same_point(fix.pos, pos) && fix.nearest.piece >= first &&
                     fix.nearest.piece <= last;
  if (again && first >= fix.first && last <= fix.last) return fix.station;  // nothing new to measure
  const std::size_t known = again ? fix.nearest.piece : kNoHint;
  Nearest best;
  if (again) {
    best = fix.nearest;
    search(pos, first, last, fix.first, fix.last, best);
    first = std::min(first, fix.first);
    last = std::max(last, fix.last);
  } else {
    // The hinted piece first: most likely the nearest, so that the others are mostly skipped.
    if (hint < m) {
      const Nearest n = nearest_on(hint, pos);
      if (n.beats(best)) best = n;
    }
    if (hint < m && best.distance < near_[hint].reach) {
      // Near it: the pieces far from it cannot be nearer, so only the others are measured, in order.
      const Near& near = near_[hint];
      for (std::size_t i = 0; i < near.count; ++i) consider(pos, near.pieces[i], best);
    } else {
      for (std::size_t q = first; q <= last; ++q)
        if (q != hint) consider(pos, q, best);
    }
  }
  if (!(best.distance < kLostDistance) && (first > 0 || last + 1 < m)) {
    search(pos, 0, m - 1, first, last, best);
    first = 0;
    last = m - 1;
  }
  if (best.piece != known || !again) fix.station = station_of(best, pos);
  fix.pos = pos;
  fix.first = first;
  fix.last = last;
  fix.nearest = best;
  fix.line = build_id_;
  return fix.station;
}

// The last piece that starts at or before s (the first when none does). From a hinted piece near it the
// walk takes a step or two; the answer is the binary search's.
inline std::size_t DrivingLine::piece_at(float s, std::size_t hint) const {
  const std::size_t m = pieces();
  if (hint < m) {
    std::size_t q = hint;
    while (q + 1 < m && !(s < piece_start_[q + 1])) ++q;
    while (q > 0 && s < piece_start_[q]) --q;
    return q;
  }
  const auto it = std::upper_bound(piece_start_.begin(), piece_start_.end(), s);
  return it == piece_start_.begin() ? 0 : static_cast<std::size_t>(it - piece_start_.begin()) - 1;
}

V2 DrivingLine::at(float s, float d, std::size_t hint) const {
  if (pieces() == 0) return p_.empty() ? V2(0.0f) : p_[0] + right_of(dir_in_[0]) * d;
  const std::size_t q = piece_at(s, hint);
  const float u = s - piece_start_[q];
  if (q % 2 == 0) {  // piece_point() and piece_tangent() of a straight
    const V2 dir = straight_dir(q);
    return corners_[q / 2].exit + dir * u + right_of(dir) * d;
  }
  if (const Corner* c = arc(q)) {
    const V2 turn = arc_turn(*c, u);  // once for the point and its direction
    return c->center + turned(c->entry - c->center, turn) + right_of(turned(c->in, turn)) * d;
  }
  return piece_point(q, u) + right_of(piece_tangent(q, u)) * d;
}

V2 DrivingLine::tangent_at(float s) const {
  if (pieces() == 0) return p_.empty() ? V2(0.0f, 1.0f) : dir_in_[0];
  const std::size_t q = piece_at(s);
  return piece_tangent(q, s - piece_start_[q]);
}

}  // namespace platform
