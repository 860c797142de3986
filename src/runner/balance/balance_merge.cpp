/*
 * Stores race outcomes as CSV beside a JSON manifest of the sweep's settings, and joins such
 * folders into one checked result. merge takes each folder's manifest first, compares its settings
 * with those of the first folder, then gathers the races by index. The settings also yield the
 * plan again, and the gathered races are held against it, so the outcome does not depend on the
 * order of folders or rows.
 */
#include "runner/balance/balance_merge.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "engine/output_file.h"

namespace runner {

namespace fs = std::filesystem;

namespace {
// races_table fills its cells and read_races takes row[0] to row[11] in this order, so a new or
// moved column has to change in all three places. Files with another header are refused.
const std::vector<std::string> kRaceColumns = {"index", "kind",  "level",    "skill",
                                               "car",   "race",  "seed",     "completed",
                                               "place", "coins", "coins_2x", "race_time"};

constexpr int kMaxNesting = 32;           // a manifest is three levels deep
constexpr double kMaxRaceTime = 86400.0;  // seconds; a race ends long before a day

// The whole cell has to be one number: "12x" stops at the x and is refused, as are an empty cell,
// a leading space or plus sign, and a value too large for T.
template <typename T>
T parse(const std::string& cell, const std::string& where) {
  T value{};
  auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (ec != std::errc() || end != cell.data() + cell.size())
    throw std::runtime_error(where + ": \"" + cell + "\" is not a number");
  // from_chars accepts "inf" and "nan" for floating-point types, so these need a check of their
  // own.
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) throw std::runtime_error(where + ": \"" + cell + "\" is not a finite number");
  return value;
}

// Both bounds are allowed. NaN would pass the two comparisons below, so this relies on parse
// having refused it.
double parse_in(const std::string& cell, double low, double high, const char* column,
                const std::string& where) {
  const double value = parse<double>(cell, where);
  if (value < low || value > high)
    throw std::runtime_error(where + ": " + column + " " + cell + " is not from " +
                             BalanceTable::fixed(low, 0) + " to " + BalanceTable::fixed(high, 0));
  return value;
}

// Refuses nesting past kMaxNesting before the parser builds (and later copies) a tree that deep.
void check_nesting(const std::string& text, const std::string& path) {
  int depth = 0, line = 1;
  // Brackets inside a quoted string are text and do not count. The escape flag covers one
  // character, so the string "a\"[" goes on past its inner quote and its bracket adds no depth.
  bool quoted = false, escaped = false;
  for (char c : text) {
    if (c == '\n') ++line;
    if (quoted) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      // 32 open brackets pass and the 33rd throws.
      if (++depth > kMaxNesting)
        throw std::runtime_error(path + ":" + std::to_string(line) + ": nested deeper than " +
                                 std::to_string(kMaxNesting) + " levels");
    } else if (c == ']' || c == '}') {
      // An unmatched closing bracket takes the depth below zero; the parser refuses such text
      // afterwards.
      --depth;
    }
  }
}
}  // namespace

// Gives one row per outcome in the order received. The race time is cut to three decimals, so a
// value read back can differ slightly from the one in memory.
BalanceTable BalanceMerge::races_table(const std::vector<RaceOutcome>& outcomes) {
  BalanceTable table(kRaceColumns);
  for (const RaceOutcome& o : outcomes)
    table.add({std::to_string(o.plan.index), BalanceSettings::kind_name(o.plan.kind),
               std::to_string(o.plan.level), BalanceSettings::skill_text(o.plan.skill),
               std::to_string(o.plan.car), std::to_string(o.plan.race), std::to_string(o.plan.seed),
               o.completed ? "1" : "0", std::to_string(o.place), std::to_string(o.coins),
               std::to_string(o.coins_2x), BalanceTable::fixed(o.race_time, 3)});
  return table;
}

void BalanceMerge::write(const std::string& dir, const BalanceSettings& settings,
                         const std::vector<RaceOutcome>& outcomes, std::size_t part, std::size_t parts) {
  fs::create_directories(dir);
  // The manifest is written last and merge opens it first, so a fresh folder whose writing failed
  // after the races is refused instead of merged.
  races_table(outcomes).write((fs::path(dir) / "races.csv").string());
  // merge goes by the race indices and reads only "sweep" from here, not the part numbers.
  const nlohmann::json manifest = {{"sweep", settings.to_json()}, {"part", part}, {"parts", parts}};
  const std::string path = (fs::path(dir) / "sweep.json").string();
  engine::OutputFile::write_whole(path, manifest.dump(2) + "\n");
}

std::vector<RaceOutcome> BalanceMerge::read_races(const std::string& path) {
  const BalanceTable table = BalanceTable::read(path);
  if (table.header() != kRaceColumns)
    throw std::runtime_error(path + ":1: not the header of a sweep's races");
  std::vector<RaceOutcome> outcomes;
  int line = 1;
  for (const auto& row : table.rows()) {
    const std::string where = path + ":" + std::to_string(++line);
    RaceOutcome o;
    o.plan.index = parse<std::size_t>(row[0], where);
    o.plan.kind = BalanceSettings::kind_from_name(row[1]);
    if (o.plan.kind < 0) throw std::runtime_error(where + ": \"" + row[1] + "\" is no race kind");
    o.plan.level = parse<int>(row[2], where);
    o.plan.skill = parse_in(row[3], 0.0, 1.0, "skill", where);
    o.plan.car = parse<int>(row[4], where);
    o.plan.race = parse<int>(row[5], where);
    o.plan.seed = parse<std::uint64_t>(row[6], where);
    // Any nonzero integer counts as completed, though races_table writes only 1 or 0.
    o.completed = parse<int>(row[7], where) != 0;
    o.place = parse<int>(row[8], where);
    o.coins = parse<std::int32_t>(row[9], where);
    o.coins_2x = parse<std::int32_t>(row[10], where);
    o.race_time = parse_in(row[11], 0.0, kMaxRaceTime, "race_time", where);
    outcomes.push_back(o);
  }
  return outcomes;
}

BalanceMerge::Merged BalanceMerge::merge(const std::vector<std::string>& dirs) {
  if (dirs.empty()) throw std::runtime_error("--merge needs at least one folder");
  Merged merged;
  // Each race is kept with the folder it came from, so that later errors can name that folder.
  std::map<std::size_t, std::pair<RaceOutcome, std::string>> by_index;
  std::string first_dir;
  for (const std::string& dir : dirs) {
    const std::string manifest_path = (fs::path(dir) / "sweep.json").string();
    std::ifstream in(manifest_path, std::ios::binary);
    if (!in)
      throw std::runtime_error("cannot read \"" + manifest_path + "\": is \"" + dir + "\" a sweep's folder?");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Has to run before the parse, which is what would build the deep tree.
    check_nesting(text, manifest_path);
    nlohmann::json manifest;
    try {
      manifest = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(manifest_path + ": " + e.what());
    }
    // value() throws on JSON that is not an object, so such a manifest is passed on as it is, and
    // one without "sweep" as null; from_json then judges either with the path at hand.
    const BalanceSettings settings = BalanceSettings::from_json(
        manifest.is_object() ? manifest.value("sweep", nlohmann::json()) : manifest, manifest_path);
    // The first folder's settings become the measure for the others; an empty difference means the
    // same sweep.
    if (first_dir.empty()) {
      merged.settings = settings;
      first_dir = dir;
    } else if (const std::string diff = merged.settings.difference(settings); !diff.empty()) {
      throw std::runtime_error("\"" + dir + "\" comes from another sweep than \"" + first_dir +
                               "\": " + diff);
    }
    for (RaceOutcome& o : read_races((fs::path(dir) / "races.csv").string())) {
      // try_emplace leaves an existing entry alone, so on a repeated index `it` still names the
      // folder that brought the race first. Naming one folder twice fails here at its first race.
      auto [it, fresh] = by_index.try_emplace(o.plan.index, o, dir);
      if (!fresh)
        throw std::runtime_error("race " + std::to_string(o.plan.index) + " is in both \"" +
                                 it->second.second + "\" and \"" + dir + "\"");
    }
  }
  // Every race of the sweep once, and each as the plan has it.
  const std::vector<RacePlan> plan = BalanceSweep(merged.settings).plan();
  std::size_t missing = 0;
  std::size_t first_missing = 0;
  // Walking the plan rather than the map puts the outcomes in plan order.
  for (const RacePlan& p : plan) {
    auto it = by_index.find(p.index);
    if (it == by_index.end()) {
      // Missing races are all counted before the throw, but only the first index is kept for the
      // message.
      if (missing++ == 0) first_missing = p.index;
      continue;
    }
    const RacePlan& got = it->second.first.plan;
    // The skill is compared exactly, so the text in races.csv has to read back as the very number
    // the plan computes.
    if (got.kind != p.kind || got.level != p.level || got.skill != p.skill || got.car != p.car ||
        got.race != p.race || got.seed != p.seed)
      throw std::runtime_error("\"" + it->second.second + "\": race " + std::to_string(p.index) +
                               " is not the race the sweep plans at that place");
    merged.outcomes.push_back(it->second.first);
  }
  if (missing)
    throw std::runtime_error(std::to_string(missing) + " of the sweep's " + std::to_string(plan.size()) +
                             " races are in none of the folders (the first: race " +
                             std::to_string(first_missing) + "); a part is missing");
  // Once none is missing, each planned index is in the map, so a different size can only mean
  // extra races: 300 planned and 301 read leaves one the plan does not know.
  if (by_index.size() != plan.size())
    throw std::runtime_error("the folders hold races the sweep does not plan (an index past " +
                             std::to_string(plan.size() - 1) + ")");
  return merged;
}

}  // namespace runner
