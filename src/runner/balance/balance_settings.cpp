/*
 * Carries a sweep's settings between memory and JSON and refuses values that no sweep can be
 * planned from. from_json() fills a BalanceSettings field by field and ends with check(), so
 * settings it returns have passed the same rules as settings checked directly. total() and
 * cars_at() define how many races the settings stand for. difference() compares two sets field by
 * field, with the fingerprint standing in for the content, so that parts of unlike sweeps can be
 * told apart.
 */
#include "runner/balance/balance_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "game/state/race_kind.h"
#include "runner/balance/json_whole.h"

namespace runner {

namespace {
// The running hash comes in as `h`, so calls can be chained over several strings. The product
// wraps at 64 bits by design, and reading bytes as unsigned char keeps values from 0x80 up from
// being sign-extended into the high bits.
std::uint64_t fnv1a(std::uint64_t h, const std::string& bytes) {
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}
}  // namespace

const char* BalanceSettings::kind_name(int kind) {
  const game::RaceKind* k = game::find_race_kind(static_cast<game::RaceType>(kind));
  return k ? k->name.data() : "?";  // the table's names are literals
}

int BalanceSettings::kind_from_name(const std::string& name) {
  const game::RaceKind* k = game::find_race_kind(name);
  return k ? static_cast<int>(k->index()) : -1;
}

std::vector<int> BalanceSettings::all_kinds() {
  std::vector<int> kinds;
  for (const game::RaceKind& k : game::race_kinds()) kinds.push_back(static_cast<int>(k.index()));
  return kinds;
}

std::vector<std::string> BalanceSettings::all_kind_names() {
  std::vector<std::string> names;
  for (const game::RaceKind& k : game::race_kinds()) names.emplace_back(k.name);
  return names;
}

std::string BalanceSettings::skill_text(double skill) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the buffer and `end`. It also
  // ignores the locale: 0.7 stays "0.7" and never gains a decimal comma.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, skill);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string BalanceSettings::fingerprint(const std::string& content_dir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(content_dir))
    // The wheel plays no part in a race, so its weights can be tuned on the races already played.
    if (entry.is_regular_file() && entry.path().extension() == ".json" &&
        entry.path().filename() != "wheel.json")
      files.push_back(entry.path());
  // directory_iterator promises no order, and the hash depends on order, so without the sort the
  // same folder could give different fingerprints.
  std::sort(files.begin(), files.end());
  std::uint64_t h = 1469598103934665603ull;
  for (const fs::path& f : files) {
    // Binary mode hashes the bytes as stored, without newline translation on platforms that do it.
    std::ifstream in(f, std::ios::binary);
    // The file name is hashed without its folder: renaming a file changes the fingerprint, while
    // an identical copy of the folder elsewhere keeps it.
    h = fnv1a(h, f.filename().string());
    h = fnv1a(h, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  // The hex text has no leading zeros, so its length varies; compare it as a whole string.
  std::ostringstream out;
  out << std::hex << h;
  return out.str();
}

// Stops at the first broken rule. The limits on races and skills come before total(), which
// multiplies by both.
void BalanceSettings::check() const {
  auto fail = [](const std::string& what) { throw std::invalid_argument(what); };
  // `items` is a copy, because adjacent_find sees only neighbours and needs sorted values, while
  // the order of the settings' own lists fixes the order of the plan. It runs after the range
  // checks, since a NaN among the skills would break the sort's ordering.
  auto once = [&](auto items, const char* name) {
    std::sort(items.begin(), items.end());
    if (std::adjacent_find(items.begin(), items.end()) != items.end())
      fail(std::string(name) + " names a value twice");
  };
  if (races < 1 || races > kMaxRaces)
    fail("races " + std::to_string(races) + " is not from 1 to " + std::to_string(kMaxRaces));
  if (skills.empty() || skills.size() > kMaxSkills)
    fail("skills: from 1 to " + std::to_string(kMaxSkills) + " values, not " + std::to_string(skills.size()));
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  for (double skill : skills)
    if (!(skill >= 0.0 && skill <= 1.0))
      fail("skills: " + skill_text(skill) + " is not a number from 0 to 1");
  for (int kind : kinds)
    if (!game::find_race_kind(static_cast<game::RaceType>(kind)))
      fail("kinds: " + std::to_string(kind) + " is no race kind");
  for (int level : levels)
    if (level < 0 || level >= kLevels)
      fail("levels: " + std::to_string(level) + " is not from 0 to " + std::to_string(kLevels - 1));
  if (car < 0) fail("car " + std::to_string(car) + " is below 0");
  if (!fixed_car && !bought_car) fail("profiles: neither the fixed-car nor the buy-as-you-go player");
  // An empty list is allowed: path_car() then answers `car` for each level.
  if (!path_cars.empty() && path_cars.size() != static_cast<std::size_t>(kKinds * kLevels))
    fail("path_cars: " + std::to_string(path_cars.size()) + " cars, not one per kind and level");
  for (int c : path_cars)
    if (c < 0) fail("path_cars: car " + std::to_string(c) + " is below 0");
  if (total() > kMaxTotal)
    fail("a sweep of " + std::to_string(total()) + " races is more than " + std::to_string(kMaxTotal));
  once(skills, "skills");
  once(kinds, "kinds");
  once(levels, "levels");
}

// The list is laid out kind by kind: kind 2, level 3 is at 2 * 10 + 3 = 23. An index past the end,
// as with an empty list, falls back to the fixed car.
int BalanceSettings::path_car(int kind, int level) const {
  const auto i = static_cast<std::size_t>(kind * kLevels + level);
  return i < path_cars.size() ? path_cars[i] : car;
}

// When both profiles would drive the same car, it is listed once and one set of races serves both.
// With `car` 0 and a bought car 2 the result is {0, 2}; with a bought car 0 it is {0}. With the
// fixed-car profile off, the bought car is listed even if it equals `car`.
std::vector<int> BalanceSettings::cars_at(int kind, int level) const {
  std::vector<int> out;
  if (fixed_car) out.push_back(car);
  if (bought_car && (!fixed_car || path_car(kind, level) != car)) out.push_back(path_car(kind, level));
  return out;
}

// Cars are counted per level because a level may have one or two. One kind with ten levels, four
// of them with a different bought car, gives 14 cars; with 3 skills and 10 races that is 14 * 3 *
// 10 = 420. It must agree with the loops of BalanceSweep::plan(). No kinds or no levels gives 0.
std::size_t BalanceSettings::total() const {
  std::size_t n = 0;
  for (int kind : kinds)
    for (int level : levels) n += cars_at(kind, level).size();
  return n * skills.size() * static_cast<std::size_t>(races);
}

// Kinds are written as names, which from_json() turns back into numbers. The `content` folder is
// not written, so settings read back have it empty and know their content only by fingerprint.
nlohmann::json BalanceSettings::to_json() const {
  nlohmann::json names = nlohmann::json::array();
  for (int k : kinds) names.push_back(kind_name(k));
  // The JSON library makes an object of a brace list whose entries are all pairs starting with a
  // string.
  return {{"seed", seed},           {"races", races},
          {"skills", skills},       {"kinds", names},
          {"levels", levels},       {"car", car},
          {"fixed_car", fixed_car}, {"bought_car", bought_car},
          {"path_cars", path_cars}, {"content_fingerprint", content_fingerprint}};
}

BalanceSettings BalanceSettings::from_json(const nlohmann::json& j, const std::string& where) {
  BalanceSettings s;
  auto field = [&](const char* name) -> const nlohmann::json& {
    if (!j.is_object() || !j.contains(name))
      throw std::runtime_error(where + ": missing field \"" + name + "\"");
    return j.at(name);
  };
  auto whole = [&](const nlohmann::json& v, const char* name) { return json_whole(v, where + ": " + name); };
  auto wholes = [&](const char* name) {
    const nlohmann::json& list = field(name);
    if (!list.is_array())
      throw std::runtime_error(where + ": " + name + ": a list of whole numbers expected");
    std::vector<int> out;
    for (const nlohmann::json& v : list) out.push_back(whole(v, name));
    return out;
  };
  // The runtime_errors thrown directly in this block already start with `where` and match neither
  // handler, so they pass through without a second prefix.
  try {
    const nlohmann::json& seed = field("seed");
    // get() would convert a negative or fractional number without complaint, so the stored type is
    // tested first.
    if (!seed.is_number_unsigned())
      throw std::runtime_error(where + ": seed: " + seed.dump() + " is no whole number from 0 to 2^64-1");
    s.seed = seed.get<std::uint64_t>();
    s.races = whole(field("races"), "races");
    s.skills = field("skills").get<std::vector<double>>();
    // A new BalanceSettings starts with all race kinds, so the list is emptied before the named
    // ones are appended.
    s.kinds.clear();
    for (const std::string& name : field("kinds").get<std::vector<std::string>>()) {
      const int k = kind_from_name(name);
      if (k < 0) throw std::runtime_error(where + ": kinds: \"" + name + "\" is no race kind");
      s.kinds.push_back(k);
    }
    s.levels = wholes("levels");
    s.car = whole(field("car"), "car");
    s.fixed_car = field("fixed_car").get<bool>();
    s.bought_car = field("bought_car").get<bool>();
    s.path_cars = wholes("path_cars");
    s.content_fingerprint = field("content_fingerprint").get<std::string>();
    // Kept inside the try so that the invalid_argument it throws leaves as a runtime_error that
    // names `where`.
    s.check();
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(where + ": " + e.what());
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
  return s;
}

// Lists are compared in order: the same kinds in another order count as different, because they
// number the races differently. The `content` path is left out, as equal files may lie in
// different folders.
std::string BalanceSettings::difference(const BalanceSettings& o) const {
  if (seed != o.seed) return "seed " + std::to_string(seed) + " against " + std::to_string(o.seed);
  if (races != o.races) return "races " + std::to_string(races) + " against " + std::to_string(o.races);
  if (skills != o.skills) return "other skills";
  if (kinds != o.kinds) return "other race kinds";
  if (levels != o.levels) return "other levels";
  if (car != o.car) return "car " + std::to_string(car) + " against " + std::to_string(o.car);
  if (fixed_car != o.fixed_car || bought_car != o.bought_car) return "other profiles";
  if (path_cars != o.path_cars) return "other cars bought along the way";
  if (content_fingerprint != o.content_fingerprint) return "other content";
  return {};
}

}  // namespace runner
