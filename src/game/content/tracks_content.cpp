#include "game/content/tracks_content.h"

#include "game/content/content_reader.h"

namespace game {

namespace {

Placement read_placement(const ContentReader& r, const nlohmann::json& j, const std::string& where, bool gate,
                         bool pickup) {
  Placement p;
  p.x = r.float_at(j, "x", where);
  p.z = r.float_at(j, "z", where);
  if (j.contains("yaw")) p.yaw = r.float_at(j, "yaw", where);
  if (gate) {
    p.width = r.float_at(j, "width", where);
    p.depth = r.float_at(j, "depth", where);
    if (p.width <= 0 || p.depth <= 0) r.fail(where, "a gate needs a width and a depth above 0");
  }
  if (pickup) {
    p.radius = r.float_at(j, "radius", where);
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

}  // namespace

TracksContent TracksContent::load(const std::string& dir) {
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
    t.time_limit = r.float_at(list[i], "time_limit", where);
    t.road_width = r.float_at(list[i], "road_width", where);
    if (t.waypoints.size() < 2) r.fail(where + ".waypoints", "a route needs at least two waypoints");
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
