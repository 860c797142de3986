#include "game/content/tracks_content.h"

#include <cmath>
#include <sstream>

#include "game/content/content_reader.h"
#include "platform/vehicle/car_controller.h"

namespace game {

namespace {

// What a race can hold: positions within 100 km of the origin keep float metres precise to a centimetre
// and every drawn pixel within an int; gates and pickups are sized like things on a road.
constexpr float kMaxCoordinate = 100000.0f;
constexpr float kMaxYaw = 360.0f;
constexpr float kMaxGate = 1000.0f;
constexpr float kMaxPickupRadius = 100.0f;
constexpr float kMaxTimeLimit = 3600.0f;  // seconds: a Time race's countdown

std::string metres(double m) {
  std::ostringstream out;
  out.precision(3);
  out << m << " m";
  return out.str();
}

Placement read_placement(const ContentReader& r, const nlohmann::json& j, const std::string& where, bool gate,
                         bool pickup) {
  Placement p;
  p.x = r.float_in(j, "x", where, -kMaxCoordinate, kMaxCoordinate);
  p.z = r.float_in(j, "z", where, -kMaxCoordinate, kMaxCoordinate);
  if (j.contains("yaw")) p.yaw = r.float_in(j, "yaw", where, -kMaxYaw, kMaxYaw);
  if (gate) {
    p.width = r.float_in(j, "width", where, 0, kMaxGate);
    p.depth = r.float_in(j, "depth", where, 0, kMaxGate);
    if (p.width <= 0 || p.depth <= 0) r.fail(where, "a gate needs a width and a depth above 0");
  }
  if (pickup) {
    p.radius = r.float_in(j, "radius", where, 0, kMaxPickupRadius);
    if (p.radius <= 0) r.fail(where + ".radius", "must be above 0");
  }
  return p;
}

std::vector<Placement> read_placements(const ContentReader& r, const nlohmann::json& track,
                                       const std::string& key, const std::string& where, bool gate,
                                       bool pickup) {
  std::vector<Placement> out;
  const auto& list = r.array_at(track, key, where);
  for (std::size_t i = 0; i < list.size(); ++i)
    out.push_back(
        read_placement(r, list[i], where + "." + key + "[" + std::to_string(i) + "]", gate, pickup));
  return out;
}

// A route a car can drive from end to end: two distinct points at least, every piece at least a car
// long, and every turn wide enough for a car at full lock in the room its two pieces leave.
void check_route(const ContentReader& r, const std::vector<Placement>& route, const std::string& where,
                 float car_length) {
  const auto piece = [&](std::size_t i) {
    return std::hypot(double(route[i + 1].x) - route[i].x, double(route[i + 1].z) - route[i].z);
  };
  for (std::size_t i = 0; i + 1 < route.size(); ++i)
    if (piece(i) < car_length)
      r.fail(where + "[" + std::to_string(i + 1) + "]", "the piece from the waypoint before is " +
                                                            metres(piece(i)) + " long, shorter than a car (" +
                                                            metres(car_length) + ")");
  constexpr double kPi = 3.14159265358979323846;
  const double radius = platform::CarController::kMinTurnRadius;
  for (std::size_t i = 1; i + 1 < route.size(); ++i) {
    const double ax = double(route[i].x) - route[i - 1].x, az = double(route[i].z) - route[i - 1].z;
    const double bx = double(route[i + 1].x) - route[i].x, bz = double(route[i + 1].z) - route[i].z;
    const double turn = std::fabs(std::atan2(ax * bz - az * bx, ax * bx + az * bz));
    // A turn of angle a on a circle of radius R starts R tan(a/2) before its corner: half of the
    // shorter piece must hold it.
    const double room = std::min(piece(i - 1), piece(i)) / 2;
    if (radius * std::tan(turn / 2) > room)
      r.fail(where + "[" + std::to_string(i) + "]",
             "a turn of " + std::to_string(int(std::lround(turn * 180 / kPi))) +
                 " degrees is sharper than a car can take: at full lock it needs " +
                 metres(radius * std::tan(turn / 2)) + " of each piece, the pieces leave " + metres(room));
  }
}

}  // namespace

TracksContent TracksContent::load(const std::string& dir, float car_length) {
  const ContentReader r = ContentReader::open(dir + "/tracks.json");
  TracksContent c;
  const auto& list = r.array_at(r.root(), "tracks", "");
  // One track per level index; the ChampionLeague pair sits at 6 and 7.
  if (list.size() < 10)
    r.fail("tracks", "needs ten tracks, one per level, found " + std::to_string(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "tracks[" + std::to_string(i) + "]";
    TrackSpec t;
    t.name = r.string_at(list[i], "name", where);
    t.waypoints = read_placements(r, list[i], "waypoints", where, false, false);
    t.grid = read_placements(r, list[i], "grid", where, false, false);
    t.finish = read_placement(r, r.require(list[i], "finish", where), where + ".finish", true, false);
    t.checkpoints = read_placements(r, list[i], "checkpoints", where, true, false);
    t.nos = read_placements(r, list[i], "nos", where, false, true);
    t.time_limit = r.float_in(list[i], "time_limit", where, -kMaxTimeLimit, kMaxTimeLimit);
    t.road_width = r.float_at(list[i], "road_width", where);
    if (t.waypoints.size() < 2) r.fail(where + ".waypoints", "a route needs at least two waypoints");
    check_route(r, t.waypoints, where + ".waypoints", car_length);
    if (t.grid.size() < 5)
      r.fail(where + ".grid", "needs at least five grid slots (four opponents and the player)");
    if (t.checkpoints.empty()) r.fail(where + ".checkpoints", "every track needs at least one checkpoint");
    if (t.time_limit < 0) r.fail(where + ".time_limit", "must not be negative");
    // Room for two cars side by side besides the edges, and inside the gates so no car drives round one.
    if (t.road_width < 8 || t.road_width > t.finish.width)
      r.fail(where + ".road_width", "must be from 8 metres up to the finish gate's width");
    c.tracks_.push_back(std::move(t));
  }
  return c;
}

}  // namespace game
