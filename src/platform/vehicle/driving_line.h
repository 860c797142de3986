#pragma once
// The centre line of a route's road: the waypoint polyline with each corner rounded into an arc, cut by
// at most a few metres. Piece 2j is the straight leaving waypoint j, piece 2j+1 the arc at waypoint j+1;
// the first and the last piece (both straights) run on past the ends, so the road continues straight
// behind the start and beyond the finish. Stations measure metres along the line from waypoint 0;
// lateral offsets are metres to the right of the driving direction. Everything is in the ground plane.
//
// Built once per route and rebuilt only when the waypoints change; building reuses its storage.
#include <cstddef>
#include <glm/glm.hpp>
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

  // Ground-plane helpers (x right, z forward): a quarter turn to the right, and the unit vector from
  // one point to another (`fallback` when they coincide).
  static V2 right_of(V2 h) { return {h.y, -h.x}; }
  static V2 direction(V2 from, V2 to, V2 fallback);

  void build(const std::vector<glm::vec3>& points);

  std::size_t size() const { return p_.size(); }
  bool empty() const { return p_.empty(); }
  V2 point(std::size_t i) const { return p_[i]; }
  const Corner& corner(std::size_t j) const { return corners_[j]; }
  float leg(std::size_t i) const { return legs_[i]; }  // waypoint i to i+1
  V2 dir_into(std::size_t i) const { return dir_in_[i]; }
  V2 dir_out_of(std::size_t i) const { return dir_out_[i]; }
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
  // The point at station s, `d` metres to the right, and the driving direction there.
  V2 at(float s, float d) const;
  V2 tangent_at(float s) const;
  // Station of the first corner entry at or after waypoint j (its rounded arc's start).
  float corner_station(std::size_t j) const { return corner_station_[j]; }

 private:
  Corner make_corner(std::size_t j) const;
  std::size_t piece_at(float s) const;
  Station station_on(std::size_t q, V2 pos) const;
  Station search(V2 pos, std::size_t first, std::size_t last) const;

  std::vector<V2> p_;
  std::vector<float> legs_;
  std::vector<V2> dir_in_, dir_out_;
  std::vector<Corner> corners_;
  std::vector<float> piece_len_, piece_start_;
  std::vector<float> corner_station_;
  float deepest_cut_ = 0.0f;
};

}  // namespace platform
