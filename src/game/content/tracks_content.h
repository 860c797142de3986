#pragma once
// The ten tracks of tracks.json, one per level index: route, grid, finish gate, checkpoints, pickups and
// the Time kind's countdown. Loading validates the file and names the file and field of the first problem.
#include <string>
#include <vector>

namespace game {

// Something placed on a track's ground plane: a grid slot, a gate, a pickup.
struct Placement {
  float x = 0.0f;
  float z = 0.0f;
  float yaw = 0.0f;     // degrees
  float width = 0.0f;   // gates
  float depth = 0.0f;   // gates
  float radius = 0.0f;  // pickups
};

struct TrackSpec {
  std::string name;
  std::vector<Placement> waypoints;  // in driving order, start line first
  std::vector<Placement> grid;       // opponents' slots first, the player's last
  Placement finish;
  std::vector<Placement> checkpoints;
  std::vector<Placement> nos;
  float time_limit = 0.0f;  // the Time kind's countdown, seconds
  float road_width = 0.0f;  // metres, edge to edge, centred on the route's rounded line
};

class TracksContent {
 public:
  // Reads DIR/tracks.json; throws ContentError naming the file and field. A route must be drivable by a
  // car `car_length` metres long (the longest of cars.json).
  static TracksContent load(const std::string& dir, float car_length = kLongestCar);
  static constexpr float kLongestCar = 20.0f;  // metres: what cars.json allows

  const std::vector<TrackSpec>& tracks() const { return tracks_; }

 private:
  std::vector<TrackSpec> tracks_;
};

}  // namespace game
