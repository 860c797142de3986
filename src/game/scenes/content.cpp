/*
 * Reads the content folder into one Content object and checks the values as they are read, so the
 * scene builders can index and dereference without repeating the checks. Each loader opens its
 * JSON file, builds a path such as "tracks[2].grid" while it descends, and hands that path to the
 * reader so an error can point at the exact field. Code after a failed check relies on fail() not
 * returning. The loaded object owns its clips and sub-contents, and others receive references or
 * bare pointers to them.
 */
#include "game/scenes/content.h"

#include <filesystem>

#include "game/scenes/content_reader.h"

namespace game {

namespace {
// Every clip the sound player must have, by its field name.
const char* const kSoundPlayerClips[] = {
    "mainMenu", "gamePlay", "levelComplete", "levelFail", "click", "purchased", "boost", "selectMode",
    "nextCar",  "ok",       "nextLevel",     "_3",        "_2",    "_1",        "_G0",   "_collideCar"};
}  // namespace

Content Content::load(const std::string& dir) {
  // Tested first, so a wrong path is reported as a missing folder and not as a missing audio.json.
  if (!std::filesystem::is_directory(dir)) throw ContentError(dir + ": content folder not found");
  Content c;
  c.dir_ = dir;
  c.load_audio(dir + "/audio.json");
  c.load_cars(dir + "/cars.json");
  c.load_tracks(dir + "/tracks.json");
  c.load_rewards(dir + "/rewards.json");
  c.menu_ = std::make_unique<MenuContent>(MenuContent::load(dir));
  c.wheel_ = std::make_unique<WheelContent>(WheelContent::load(dir));
  // Needs the menu content, which must therefore be loaded before this line.
  c.profile_ = std::make_unique<ProfileContent>(ProfileContent::load(dir, *c.menu_));
  c.ads_ = std::make_unique<AdsContent>(AdsContent::load(dir));
  c.startup_ = std::make_unique<StartupContent>(StartupContent::load(dir));
  return c;
}

// Works in two passes: all clips are stored first, then the sound player's fields are resolved
// against them, so a field may name a clip from any position in the list.
void Content::load_audio(const std::string& file) {
  const ContentReader r = ContentReader::open(file);
  const auto& clips = r.array_at(r.root(), "clips", "");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const std::string where = "clips[" + std::to_string(i) + "]";
    auto clip = std::make_unique<engine::AudioClip>();
    clip->name = r.string_at(clips[i], "name", where);
    clip->length = r.number_at(clips[i], "length", where);
    if (clip->length <= 0) r.fail(where + ".length", "must be above 0 seconds");
    // emplace keeps the existing entry when the key is taken, so without this check a second clip
    // of the same name would vanish silently.
    if (clips_.count(clip->name)) r.fail(where + ".name", "clip \"" + clip->name + "\" is listed twice");
    clips_.emplace(clip->name, std::move(clip));
  }
  const auto& player = r.require(r.root(), "sound_player", "");
  sound_player_.music_loops = r.bool_at(player, "music_loops", "sound_player");
  const auto& fields = r.require(player, "clips", "sound_player");
  // The loop follows the fixed table and not the file, so a field missing from the JSON is an
  // error, while an extra one is ignored.
  for (const char* field : kSoundPlayerClips) {
    const std::string name = r.string_at(fields, field, "sound_player.clips");
    if (!clip(name)) r.fail(std::string("sound_player.clips.") + field, "no clip named \"" + name + "\"");
    sound_player_.clips[field] = name;
  }
}

namespace {

// Shared by the player's cars and the opponents; the key doubles as the start of the error path,
// so the third opponent is reported as "opponents[2]".
std::vector<CarSpec> read_cars(const ContentReader& r, const std::string& key) {
  std::vector<CarSpec> cars;
  const auto& list = r.array_at(r.root(), key, "");
  if (list.empty()) r.fail(key, "needs at least one car");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = key + "[" + std::to_string(i) + "]";
    CarSpec c;
    c.name = r.string_at(list[i], "name", where);
    c.price = r.int_at(list[i], "price", where);
    c.speed = static_cast<float>(r.number_at(list[i], "speed", where));
    c.maxEngineTorque = static_cast<float>(r.number_at(list[i], "maxEngineTorque", where));
    c.maxEngineTorqueAtRpm = static_cast<float>(r.number_at(list[i], "maxEngineTorqueAtRpm", where));
    c.brake = static_cast<float>(r.number_at(list[i], "brake", where));
    c.gearShiftingUpRPM = static_cast<float>(r.number_at(list[i], "gearShiftingUpRPM", where));
    c.avoidancePriority = r.int_at(list[i], "avoidancePriority", where);
    if (c.price < 0) r.fail(where + ".price", "must not be negative");
    // Only the price and these three values have a range; the two RPM values and the avoidance
    // priority are taken as given.
    if (c.speed <= 0 || c.maxEngineTorque <= 0 || c.brake <= 0)
      r.fail(where, "speed, maxEngineTorque and brake must be above 0");
    cars.push_back(std::move(c));
  }
  return cars;
}

// The flags decide which sizes are mandatory: a gate must have width and depth, a pickup a radius.
// Sizes that do not apply are not read and stay 0, and a missing yaw means 0 degrees.
Placement read_placement(const ContentReader& r, const nlohmann::json& j, const std::string& where, bool gate,
                         bool pickup) {
  Placement p;
  p.x = static_cast<float>(r.number_at(j, "x", where));
  p.z = static_cast<float>(r.number_at(j, "z", where));
  if (j.contains("yaw")) p.yaw = static_cast<float>(r.number_at(j, "yaw", where));
  if (gate) {
    p.width = static_cast<float>(r.number_at(j, "width", where));
    p.depth = static_cast<float>(r.number_at(j, "depth", where));
    if (p.width <= 0 || p.depth <= 0) r.fail(where, "a gate needs a width and a depth above 0");
  }
  if (pickup) {
    p.radius = static_cast<float>(r.number_at(j, "radius", where));
    if (p.radius <= 0) r.fail(where + ".radius", "must be above 0");
  }
  return p;
}

// Keeps the file's order, which carries meaning for waypoints and grid slots. An empty list is
// returned as it is; the caller decides whether that is allowed.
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

void Content::load_cars(const std::string& file) {
  const ContentReader r = ContentReader::open(file);
  player_cars_ = read_cars(r, "player_cars");
  opponents_ = read_cars(r, "opponents");
}

void Content::load_tracks(const std::string& file) {
  const ContentReader r = ContentReader::open(file);
  const auto& list = r.array_at(r.root(), "tracks", "");
  // One track per level index; the ChampionLeague pair sits at 6 and 7.
  if (list.size() < 10)
    r.fail("tracks", "needs ten tracks, one per level, found " + std::to_string(list.size()));
  // A track's position in the file is its level index, so reordering entries moves tracks between
  // levels. Entries past the tenth are checked and kept too.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = "tracks[" + std::to_string(i) + "]";
    TrackSpec t;
    t.name = r.string_at(list[i], "name", where);
    t.waypoints = read_placements(r, list[i], "waypoints", where, false, false);
    t.grid = read_placements(r, list[i], "grid", where, false, false);
    t.finish = read_placement(r, r.require(list[i], "finish", where), where + ".finish", true, false);
    t.checkpoints = read_placements(r, list[i], "checkpoints", where, true, false);
    // Unlike the checkpoints, the nos list may be empty.
    t.nos = read_placements(r, list[i], "nos", where, false, true);
    t.time_limit = static_cast<float>(r.number_at(list[i], "time_limit", where));
    if (t.waypoints.size() < 2) r.fail(where + ".waypoints", "a route needs at least two waypoints");
    if (t.grid.size() < 5)
      r.fail(where + ".grid", "needs at least five grid slots (four opponents and the player)");
    if (t.checkpoints.empty()) r.fail(where + ".checkpoints", "every track needs at least one checkpoint");
    // Zero is accepted, for tracks without a countdown value of their own.
    if (t.time_limit < 0) r.fail(where + ".time_limit", "must not be negative");
    tracks_.push_back(std::move(t));
  }
}

// Demands exactly four rows of ten, so any mode from 0 to 3 and level from 0 to 9 can index the
// table directly.
void Content::load_rewards(const std::string& file) {
  const ContentReader r = ContentReader::open(file);
  const auto& rows = r.array_at(r.root(), "reward", "");
  if (rows.size() != 4) r.fail("reward", "needs four rows, one per mode");
  for (std::size_t m = 0; m < rows.size(); ++m) {
    const std::string where = "reward[" + std::to_string(m) + "]";
    // The array test is needed besides the size: a JSON object with ten members also has size 10.
    if (!rows[m].is_array() || rows[m].size() != 10) r.fail(where, "needs ten levels");
    std::vector<std::int32_t> row;
    for (std::size_t l = 0; l < rows[m].size(); ++l) {
      const auto& v = rows[m][l];
      // The type test comes first because get() on a string would throw the JSON library's own
      // error, without this path. The range is tested on the wide value before narrowing:
      // 4294967301 would otherwise shrink to 5 and pass. A value written as 5.0 counts as a float
      // and is refused.
      if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
        r.fail(where + "[" + std::to_string(l) + "]", "coins are a whole number from 0 to 1000000");
      row.push_back(static_cast<std::int32_t>(v.get<long long>()));
    }
    rewards_.push_back(std::move(row));
  }
}

// Uses find, since a lookup must not add an entry for an unknown name. The clip still belongs to
// this Content.
const engine::AudioClip* Content::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

// Registers bare pointers to the same clips that clip() returns, so this Content must outlive
// every use of the resources.
void Content::register_resources(engine::Resources& resources) const {
  ads_->register_resources(resources);
  for (const auto& [name, clip] : clips_) resources.add<const engine::AudioClip*>(name, clip.get());
}

}  // namespace game
