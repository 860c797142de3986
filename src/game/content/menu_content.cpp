/*
 * Fills the menu's data from menu.json section by section and stops at the first bad field.
 * Picture names become sprites that the object owns, while the portraits, flags and mode cards
 * hold plain pointers to them. The mode cards are checked against the table of race kinds, so a
 * card's place in the list is also the index of its kind.
 */
#include "game/content/menu_content.h"

#include <span>

#include "game/content/content_reader.h"
#include "game/state/race_kind.h"

namespace game {

namespace {

constexpr float kPictureSize = 256.0f;
constexpr int kMaxLevels = 10;

glm::vec3 read_vec3(const ContentReader& r, const nlohmann::json& object, const std::string& key,
                    const std::string& where) {
  const auto& list = r.array_at(object, key, where);
  // Joined without a test for an empty `where`, so callers must pass the name of the enclosing
  // field. A bad second number of the camera's angles is reported as "camera.euler[1]".
  const std::string field = where + "." + key;
  if (list.size() != 3) r.fail(field, "expected three numbers (x, y, z)");
  glm::vec3 v{0.0f};
  for (std::size_t i = 0; i < 3; ++i)
    v[static_cast<glm::length_t>(i)] = r.float_of(list[i], field + "[" + std::to_string(i) + "]");
  return v;
}

Pose read_pose(const ContentReader& r, const std::string& key) {
  const auto& j = r.require(r.root(), key, "");
  // Braced values are evaluated from left to right, so a fault in the position is reported before
  // one in the angles.
  return {read_vec3(r, j, "position", key), read_vec3(r, j, "euler", key)};
}

// Refuses an empty list as well as an empty name, which is why the portraits and flags have at
// least one picture after loading.
std::vector<std::string> read_names(const ContentReader& r, const std::string& key) {
  const auto& list = r.array_at(r.root(), key, "");
  if (list.empty()) r.fail(key, "needs at least one entry");
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The type is tested first, because get<std::string>() on another type throws the library's
    // own exception, which names neither the file nor the field.
    if (!list[i].is_string() || list[i].get<std::string>().empty())
      r.fail(key + "[" + std::to_string(i) + "]", "expected a name");
    names.push_back(list[i].get<std::string>());
  }
  return names;
}

std::string kind_list() {
  std::string names;
  for (const RaceKind& kind : race_kinds()) names += (names.empty() ? "" : ", ") + std::string(kind.name);
  return names;
}

}  // namespace

// Each sprite has its own heap allocation, so the returned pointer stays valid when sprites_ grows
// and when the whole object is moved, as it is on the way out of loading.
const engine::Sprite* MenuContent::add_sprite(std::string name) {
  sprites_.push_back(
      std::make_unique<engine::Sprite>(engine::Sprite{std::move(name), kPictureSize, kPictureSize}));
  return sprites_.back().get();
}

MenuContent MenuContent::load(const std::string& dir) {
  const ContentReader r = ContentReader::open(dir + "/menu.json");
  MenuContent m;

  const auto& texts = r.require(r.root(), "texts", "");
  m.texts_.title = r.string_at(texts, "title", "texts");
  m.texts_.loading = r.string_at(texts, "loading", "texts");
  m.texts_.not_enough_coins = r.string_at(texts, "not_enough_coins", "texts");
  m.texts_.exit_question = r.string_at(texts, "exit_question", "texts");
  m.texts_.mode_cover = r.string_at(texts, "mode_cover", "texts");

  const auto& share = r.require(r.root(), "share", "");
  m.share_subject_ = r.string_at(share, "subject", "share");
  m.share_body_ = r.string_at(share, "body", "share");
  const auto& links = r.require(r.root(), "links", "");
  m.store_link_ = r.string_at(links, "store", "links");
  m.privacy_link_ = r.string_at(links, "privacy", "links");

  for (std::string& name : read_names(r, "portraits")) m.portraits_.push_back(m.add_sprite(std::move(name)));
  for (std::string& name : read_names(r, "flags")) m.flags_.push_back(m.add_sprite(std::move(name)));
  m.difficulties_ = read_names(r, "difficulties");

  m.camera_ = read_pose(r, "camera");
  m.stand_ = read_pose(r, "stand");
  const auto& orbit = r.require(r.root(), "orbit", "");
  m.orbit_distance_ = r.float_at(orbit, "distance", "orbit");
  m.orbit_height_ = r.float_at(orbit, "height", "orbit");
  // Only the distance has a limit; the height may be zero or negative.
  if (m.orbit_distance_ <= 0.0f) r.fail("orbit.distance", "must be above 0");

  const auto& modes = r.array_at(r.root(), "modes", "");
  // The level panels and the unlocking rules know one card per race kind.
  const std::span<const RaceKind> kinds = race_kinds();
  if (modes.size() != kinds.size())
    r.fail("modes", "needs " + std::to_string(kinds.size()) + " mode cards, one per race kind");
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const std::string where = "modes[" + std::to_string(i) + "]";
    ModeCard card;
    const std::string kind = r.string_at(modes[i], "raceType", where);
    const RaceKind* found = find_race_kind(kind);
    // fail() does not return, so `found` is not null from here on.
    if (!found) r.fail(where + ".raceType", "\"" + kind + "\" is not a race kind");
    // As the two lists are equally long, this also rules out duplicates: a kind given twice has
    // the wrong index in at least one of its places, and a kind left out forces such a mismatch.
    if (found->index() != i)
      r.fail(where + ".raceType", "cards are listed in race-kind order (" + kind_list() + ")");
    card.raceType = found->type;
    card.title = r.string_at(modes[i], "title", where);
    card.totalLevels = r.int_at(modes[i], "totalLevels", where);
    // The card divides by it, and a mode has no more levels than the tracks and the reward table hold.
    if (card.totalLevels <= 0) r.fail(where + ".totalLevels", "must be above 0");
    // The limit itself is allowed: 10 levels pass, 11 are refused.
    if (card.totalLevels > kMaxLevels)
      r.fail(where + ".totalLevels", "out of range: " + std::to_string(card.totalLevels) +
                                         " is more than the " + std::to_string(kMaxLevels) +
                                         " levels of a mode");
    card.thumbnail = m.add_sprite(r.string_at(modes[i], "thumbnail", where));
    m.modes_.push_back(std::move(card));
  }
  return m;
}

}  // namespace game
