#pragma once
// The centre line of a route's road: the waypoint polyline with each corner rounded into an arc, cut by
// at most a few metres. Piece 2j is the straight leaving waypoint j, piece 2j+1 the arc at waypoint j+1;
// the first and the last piece (both straights) run on past the ends, so the road continues straight
// behind the start and beyond the finish. Stations measure metres along the line from waypoint 0;
// lateral offsets are metres to the right of the driving direction. Everything is in the ground plane.
//
// Built once per route and rebuilt only when the waypoints change; building reuses its storage.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace platform {

class DrivingLine {
 public:
  using V2 = glm::vec2;

  struct Corner {
    V2 entry{0.0f}, exit{0.0f}, center{0.0f};
    V2 in{0.0f, 1.0f};  // direction of the leg into the corner
    float radius = 0.0f;
    float turn = 0.0f;  // radians
    float cut = 0.0f;   // distance from the waypoint back to the entry
    float side = 1.0f;  // +1 turning right, -1 left
    bool round = false;
  };

  // Where a point lies relative to the line.
  struct Station {
    std::size_t piece = 0;
    float along = 0.0f;     // metres along that piece (below 0 or beyond its length only on the end pieces)
    float s = 0.0f;         // station, metres from waypoint 0
    float d = 0.0f;         // lateral offset, metres, positive to the right
    float distance = 0.0f;  // |d|, or the gap to the line's nearest point where it bends away
  };

  static constexpr std::size_t kNoHint = static_cast<std::size_t>(-1);

  // A piece's nearest point to a position, before its offset is worked out.
  struct Nearest {
    std::size_t piece = kNoHint;  // none yet
    float along = 0.0f;
    V2 point{0.0f};
    V2 turn{1.0f, 0.0f};  // on an arc: cosine and sine of the turn from its entry to `point`
    float distance = std::numeric_limits<float>::max();
    // First the nearer, then the lower piece: the answer a search in piece order keeps.
    bool beats(const Nearest& o) const {
      return o.piece == kNoHint ? distance < o.distance
                                : distance < o.distance || (distance == o.distance && piece < o.piece);
    }
  };
  // A point's last answer from `locate` and the pieces that answer was the nearest of. Asking again from
  // the same point (the world places a car, then holds it on the road, then its driver looks where it
  // is) then only measures the pieces the earlier search did not, with the same result as a search from
  // scratch.
  struct Fix {
    V2 pos{0.0f};
    std::size_t first = 1, last = 0;  // the pieces searched; none while first > last
    Nearest nearest;
    Station station;
    std::uint64_t line = 0;  // the build it was found on; 0 for none
  };

  // Ground-plane helpers (x right, z forward): a quarter turn to the right, and the unit vector from
  // one point to another (`fallback` when they coincide).
  static V2 right_of(V2 h) { return {h.y, -h.x}; }
  static V2 direction(V2 from, V2 to, V2 fallback) {
    const V2 d = to - from;
    const float len = glm::length(d);
    return len > 1e-4f ? d / len : fallback;
  }

  void build(const std::vector<glm::vec3>& points);

  std::uint64_t build_id() const { return build_id_; }  // unique to each build of any line
  std::size_t size() const { return p_.size(); }
  bool empty() const { return p_.empty(); }
  V2 point(std::size_t i) const { return p_[i]; }
  const Corner& corner(std::size_t j) const { return corners_[j]; }
  float leg(std::size_t i) const { return legs_[i]; }  // waypoint i to i+1
  V2 dir_into(std::size_t i) const { return dir_in_[i]; }
  V2 dir_out_of(std::size_t i) const { return dir_out_[i]; }
  // The unit sum of the directions into and out of waypoint i: across it lies the line that halves its
  // corner.
  V2 bisector(std::size_t i) const { return bisector_[i]; }
  // The largest distance the line passes inside any waypoint.
  float deepest_cut() const { return deepest_cut_; }

  std::size_t pieces() const { return p_.size() < 2 ? 0 : 2 * p_.size() - 3; }
  float piece_length(std::size_t q) const { return piece_len_[q]; }
  float piece_start(std::size_t q) const { return piece_start_[q]; }
  float length() const { return pieces() == 0 ? 0.0f : piece_start_.back() + piece_len_.back(); }
  V2 piece_point(std::size_t q, float u) const;
  V2 piece_tangent(std::size_t q, float u) const;
  // The nearest point of piece q to `pos`, as a distance along the piece, clamped to the piece except
  // on the end pieces.
  float project(std::size_t q, V2 pos) const;
  // The point `ahead` metres on from distance u along piece q; past the end, straight on.
  V2 walk(std::size_t q, float u, float ahead) const;

  // Where `pos` is: the nearest piece among a few around `hint` (a previous answer's piece), or among all
  // pieces without a hint or when the hinted neighbourhood is far off. Empty line: a default Station.
  Station locate(V2 pos, std::size_t hint = kNoHint) const;
  // The same answer, reusing `fix` when it was found from this very point on this build.
  const Station& locate(V2 pos, std::size_t hint, Fix& fix) const {
    // Most asks come again from the point just located (the world places a car where its driver just
    // found it): those are answered here, without a call.
    if (fix.line == build_id_ && same_point(fix.pos, pos) && pieces() > 0) {
      std::size_t first = 0;
      std::size_t last = 0;
      window(hint, first, last);
      if (fix.nearest.piece >= first && fix.nearest.piece <= last && first >= fix.first && last <= fix.last)
        return fix.station;
    }
    return locate_from(pos, hint, fix);
  }
  // The point at station s, `d` metres to the right, and the driving direction there.
  // `hint`, a piece near station s, only saves the search.
  V2 at(float s, float d, std::size_t hint = kNoHint) const;
  V2 tangent_at(float s) const;
  // Station of the first corner entry at or after waypoint j (its rounded arc's start).
  float corner_station(std::size_t j) const { return corner_station_[j]; }
  // The rounded corners in waypoint order, packed for the speed look-ahead, which reads a few of them
  // for every car in every step.
  struct RoundCorner {
    float station;               // corner_station() of its waypoint
    float radius, length, side;  // length: radius * turn
    float near_radius;           // the smallest radius of this one and the kNearCorners - 1 after it
  };
  static constexpr std::size_t kNearCorners = 8;
  const std::vector<RoundCorner>& round_corners() const { return round_corners_; }
  // The index in round_corners() of the first rounded corner at or after waypoint j; their count when
  // none is.
  std::size_t first_round_corner(std::size_t j) const { return first_round_[j]; }

 private:
  // A circle around each piece: pieces whose circle lies well beyond the nearest so far are skipped.
  struct Bound {
    V2 center{0.0f};
    float radius = std::numeric_limits<float>::infinity();  // the end pieces run on without end
  };

  // Bit for bit (memcpy rather than std::bit_cast, which the web build's standard library lacks).
  static bool same_point(V2 a, V2 b) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
  }
  const Station& locate_from(V2 pos, std::size_t hint, Fix& fix) const;
  Corner make_corner(std::size_t j) const;
  void build_pieces();
  void build_near();
  float apart(std::size_t q, std::size_t p) const;
  float to_straight(std::size_t q, V2 pos) const;
  std::size_t piece_at(float s, std::size_t hint = kNoHint) const;
  V2 straight_dir(std::size_t q) const { return straight_dir_[q / 2]; }
  // Piece q's corner when the piece is a rounded arc.
  const Corner* arc(std::size_t q) const {
    const Corner& c = corners_[q / 2 + 1];
    return q % 2 == 1 && c.round ? &c : nullptr;
  }
  static V2 arc_turn(const Corner& c, float u);
  Nearest nearest_on(std::size_t q, V2 pos) const;
  Nearest nearest_on_bend(std::size_t q, V2 pos) const;  // q odd
  // Measures piece q unless its bounding circle lies well beyond `best`; keeps the nearer.
  void consider(V2 pos, std::size_t q, Nearest& best) const;
  // Nearest over pieces [first, last], skipping [skip_first, skip_last], starting from `best`.
  void search(V2 pos, std::size_t first, std::size_t last, std::size_t skip_first, std::size_t skip_last,
              Nearest& best) const;
  Station station_of(const Nearest& n, V2 pos) const;
  static constexpr std::size_t kHintReach = 3;  // pieces either side of the hint searched first
  // The pieces searched first from `hint`: all of them without one.
  void window(std::size_t hint, std::size_t& first, std::size_t& last) const {
    const std::size_t m = pieces();
    first = hint >= m ? 0 : hint > kHintReach ? hint - kHintReach : 0;
    last = hint >= m ? m - 1 : std::min(hint + kHintReach, m - 1);
  }

  std::vector<V2> p_;
  std::vector<float> legs_;
  std::vector<V2> dir_in_, dir_out_, bisector_;
  std::vector<Corner> corners_;
  std::vector<float> piece_len_, piece_start_;
  std::vector<float> corner_station_;
  std::vector<RoundCorner> round_corners_;
  std::vector<std::size_t> first_round_;  // one per waypoint
  std::vector<V2> straight_dir_;          // of piece 2j, the straight leaving waypoint j
  std::vector<Bound> bounds_;
  // Per piece: the pieces of its hinted neighbourhood that lie near it, and how near a point must be to it
  // for none of the others there to be nearer (below zero for never); see build_near().
  struct Near {
    float reach = -1.0f;
    std::size_t count = 0;
    std::array<std::size_t, 2 * kHintReach> pieces{};
  };
  std::vector<Near> near_;
  float deepest_cut_ = 0.0f;
  std::uint64_t build_id_ = 0;  // unique to each build of any line
};

}  // namespace platform
