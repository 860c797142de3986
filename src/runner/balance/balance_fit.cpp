/*
 * Searches for the strongest opponents against which the player still reaches the win rates of a
 * targets file. BalanceTargets::load() reads and checks the file; BalanceFit::run() then bisects
 * all levels side by side, writing a copy of the content for each step and having the caller's
 * Play callback race on it. The results collect in levels_, which table() and misses() read, so
 * run() has to come before them.
 */
#include "runner/balance/balance_fit.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "runner/balance/json_whole.h"

namespace runner {

namespace fs = std::filesystem;

BalanceTargets BalanceTargets::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the targets \"" + path + "\"");
  BalanceTargets t;
  // Names the place in the file being read and moves along with it. The JSON library's exceptions
  // know nothing of the path, so the handler at the end puts `where` in front of them; errors
  // thrown here carry their place already and pass it by.
  std::string where = path;
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    auto field = [&](const char* name) -> const nlohmann::json& {
      where = path + ": " + name;
      if (!j.is_object() || !j.contains(name)) throw std::runtime_error(where + ": missing");
      return j.at(name);
    };
    const nlohmann::json& seed = field("seed");
    // The parser marks a number as unsigned only when it is written as a whole number without a
    // minus sign, so -1, 1.5 and 1e3 are all refused and no seed is silently converted.
    if (!seed.is_number_unsigned())
      throw std::runtime_error(where + ": " + seed.dump() + " is no whole number from 0 to 2^64-1");
    t.seed = seed.get<std::uint64_t>();
    t.races = json_whole(field("races"), where);
    t.steps = json_whole(field("steps"), where);
    const auto range = field("opponent_skill").get<std::vector<double>>();
    t.tolerance = field("tolerance").get<double>();
    if (t.races < 1 || t.steps < 1) throw std::runtime_error(path + ": races and steps must be at least 1");
    // The lower skill must be strictly lower, or the bisection would have no interval to halve:
    // [0.2, 0.9] passes, [0.5, 0.5] does not.
    if (range.size() != 2 || !(range[0] >= 0.0 && range[0] < range[1] && range[1] <= 1.0))
      throw std::runtime_error(path + ": opponent_skill: two skills, the lower first, both from 0 to 1");
    t.low = range[0];
    t.high = range[1];
    const nlohmann::json& rates = field("win_rate");
    if (!rates.is_object() || rates.empty()) throw std::runtime_error(where + ": one entry per player skill");
    for (const auto& [key, kinds] : rates.items()) {
      where = path + ": win_rate: " + key;
      double skill = -1.0;
      auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), skill);
      // The whole key must be consumed, so "0.5x" fails. The range test is written as a negation
      // because from_chars also accepts "nan", which fails both comparisons and is refused this
      // way.
      if (ec != std::errc() || end != key.data() + key.size() || !(skill >= 0.0 && skill <= 1.0))
        throw std::runtime_error(where + ": a player skill from 0 to 1 names each entry");
      std::vector<std::vector<double>> per_kind;
      // Rows are stored by kind number, not in the file's order, so a rate is found by skill, then
      // kind, then level.
      for (int k = 0; k < BalanceSettings::kKinds; ++k) {
        const char* kind = BalanceSettings::kind_name(k);
        where = path + ": win_rate: " + key + ": " + kind;
        if (!kinds.is_object() || !kinds.contains(kind)) throw std::runtime_error(where + ": missing");
        const auto row = kinds.at(kind).get<std::vector<double>>();
        if (row.size() != BalanceSettings::kLevels) throw std::runtime_error(where + ": needs ten levels");
        for (double r : row)
          if (!(r >= 0.0 && r <= 1.0)) throw std::runtime_error(where + ": win rates are from 0 to 1");
        per_kind.push_back(row);
      }
      // Both lists grow together: entry i of `rates` belongs to entry i of `skills`, and the win
      // counts in run() use the same i.
      t.skills.push_back(skill);
      t.rates.push_back(std::move(per_kind));
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
  return t;
}

// The targets file decides the seed, races and skills, and the fit plays every kind and level with
// the buying player only, whatever the sweep options say. Each level starts with the full skill
// range open and the weakest opponents as its answer, which stands if no step meets its targets.
BalanceFit::BalanceFit(BalanceTargets targets, BalanceSettings base, std::string work)
    : targets_(std::move(targets)), base_(std::move(base)), work_(std::move(work)) {
  base_.seed = targets_.seed;
  base_.races = targets_.races;
  base_.skills = targets_.skills;
  base_.kinds = {0, 1, 2, 3};
  base_.levels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  base_.fixed_car = false;
  base_.bought_car = true;
  levels_.assign(BalanceSettings::kKinds * BalanceSettings::kLevels,
                 Level{targets_.low, targets_.high, rounded(targets_.low), false, {}, {}});
}

// Rounds to the three decimals that write_content() prints, so the skill a step plays is the very
// number recorded for it: 0.5625 becomes 0.563.
double BalanceFit::rounded(double skill) {
  return std::round(skill * 1000.0) / 1000.0;
}

void BalanceFit::write_content(const std::string& from, const std::string& dir,
                               const std::vector<std::vector<double>>& skills,
                               const std::vector<int>& path_cars) {
  // Whatever `dir` held is deleted first, so it must not be the source folder or contain it.
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(from, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string rows;
  for (std::size_t k = 0; k < skills.size(); ++k) {
    rows += k ? ",\n    [" : "\n    [";
    for (std::size_t l = 0; l < skills[k].size(); ++l)
      rows += (l ? ", " : "") + BalanceTable::fixed(rounded(skills[k][l]), 3);
    rows += "]";
  }
  std::string classes;
  for (std::size_t k = 0; k < BalanceSettings::kKinds; ++k) {
    classes += k ? ",\n    [" : "\n    [";
    for (std::size_t l = 0; l < BalanceSettings::kLevels; ++l) {
      // path_cars is one flat list, a kind's levels after one another: with ten levels, kind 2 at
      // level 3 is entry 23. Levels beyond its end get class 0.
      const std::size_t i = k * BalanceSettings::kLevels + l;
      classes += (l ? ", " : "") + std::to_string(i < path_cars.size() ? path_cars[i] : 0);
    }
    classes += "]";
  }
  const std::string path = (fs::path(dir) / "opponents.json").string();
  std::ofstream out(path, std::ios::trunc);
  out << "{\n  \"comment\": \"The opponents on each level: one row per race kind (Race, Time, CheckPoint, "
         "ChampionLeague), one column per level. skill: how well they drive (0 to 1), found by racer balance "
         "--fit tools/balance_targets.json; class: the class of car (cars.json) they are drawn from, the one "
         "a player who buys each car as soon as it can drives there. See docs/economy.md.\",\n  \"skill\": ["
      << rows << "\n  ],\n  \"class\": [" << classes << "\n  ]\n}\n";
  out.close();
  if (!out) throw std::runtime_error("cannot write \"" + path + "\"");
}

// Each step plays one sweep in which every level tries the middle of its own interval, so the
// number of sweeps depends on the steps and not on the number of levels. The search relies on win
// rates falling as opponents get better. From 0 to 1, a level that meets its targets at 0.5 and
// misses them at 0.75 tries 0.625 next.
std::vector<std::vector<double>> BalanceFit::run(const Play& play) {
  const auto skills_of = [&](auto pick) {
    std::vector<std::vector<double>> s(BalanceSettings::kKinds,
                                       std::vector<double>(BalanceSettings::kLevels));
    for (int k = 0; k < BalanceSettings::kKinds; ++k)
      for (int l = 0; l < BalanceSettings::kLevels; ++l)
        s[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] = pick(at(k, l));
    return s;
  };
  // Wins and races per level and target skill, in the order of targets_.skills.
  const auto measure = [&](const std::vector<std::vector<double>>& skills, const std::string& name) {
    const std::string dir = (fs::path(work_) / name).string();
    write_content(base_.content, dir, skills, base_.path_cars);
    const BalanceMerge::Merged merged = play(base_, dir);
    std::map<std::pair<int, int>, std::pair<std::vector<int>, std::vector<int>>> counts;
    for (const RaceOutcome& o : merged.outcomes) {
      auto& [wins, races] = counts[{o.plan.kind, o.plan.level}];
      wins.resize(targets_.skills.size());
      races.resize(targets_.skills.size());
      // The comparison is exact, so a skill must come back from the races as the same double that
      // was read from the targets; a race with any other value is counted for no target.
      for (std::size_t i = 0; i < targets_.skills.size(); ++i)
        if (targets_.skills[i] == o.plan.skill) {
          races[i] += 1;
          wins[i] += o.completed ? 1 : 0;
        }
    }
    return counts;
  };
  const auto meets = [&](int kind, int level, const std::vector<int>& wins, const std::vector<int>& races) {
    // Every player skill has to reach its own rate, with no tolerance: 12 wins in 20 races miss a
    // target of 0.65. A skill without races counts as a miss, which also avoids dividing by zero.
    for (std::size_t i = 0; i < targets_.skills.size(); ++i)
      if (races[i] == 0 || static_cast<double>(wins[i]) / races[i] < targets_.rate(i, kind, level))
        return false;
    return true;
  };

  for (int step = 0; step < targets_.steps; ++step) {
    const auto mid = skills_of([](const Level& v) { return rounded((v.low + v.high) / 2.0); });
    auto counts = measure(mid, "step-" + std::to_string(step + 1));
    for (int k = 0; k < BalanceSettings::kKinds; ++k)
      for (int l = 0; l < BalanceSettings::kLevels; ++l) {
        Level& v = at(k, l);
        const double m = mid[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)];
        // The vectors are sized only for levels that had a race, and meets() reads one slot per
        // target skill, so base_ has to keep every kind and level in play.
        const auto& [wins, races] = counts[{k, l}];
        if (meets(k, l, wins, races)) {
          // The counts are stored along with the skill, so the table shows the races played at
          // exactly that skill. A miss lowers only the upper end and leaves the last success in
          // place.
          v.low = m;
          v.found = m;
          v.met = true;
          v.wins = wins;
          v.races = races;
        } else {
          v.high = m;
        }
      }
  }
  // Levels that met no target keep the weakest opponents: measured once more so the report shows them.
  bool unmet = false;
  for (const Level& v : levels_) unmet = unmet || !v.met;
  const auto found = skills_of([](const Level& v) { return v.found; });
  if (unmet) {
    // Bisection tries midpoints, not the low end itself, so these levels have no counts of their
    // own yet. The sweep covers all levels, but those that met their targets keep the counts of
    // the step that found them.
    auto counts = measure(found, "weakest");
    for (int k = 0; k < BalanceSettings::kKinds; ++k)
      for (int l = 0; l < BalanceSettings::kLevels; ++l)
        if (Level& v = at(k, l); !v.met) {
          v.wins = counts[{k, l}].first;
          v.races = counts[{k, l}].second;
        }
  }
  return found;
}

// "meets" is worked out from the counts and not from `met`: a level that reached its targets only
// in the last run, at the weakest opponents, says yes although no bisection step succeeded. It
// compares the full rate, not the three decimals shown. Without counts a row shows zeros and "no".
BalanceTable BalanceFit::table() const {
  BalanceTable t(
      {"skill", "kind", "level", "car", "opponent_skill", "target", "races", "wins", "win_rate", "meets"});
  for (std::size_t i = 0; i < targets_.skills.size(); ++i)
    for (int k = 0; k < BalanceSettings::kKinds; ++k)
      for (int l = 0; l < BalanceSettings::kLevels; ++l) {
        const Level& v = at(k, l);
        const int races = i < v.races.size() ? v.races[i] : 0;
        const int wins = i < v.wins.size() ? v.wins[i] : 0;
        const double rate = races ? static_cast<double>(wins) / races : 0.0;
        t.add({BalanceSettings::skill_text(targets_.skills[i]), BalanceSettings::kind_name(k),
               std::to_string(l), std::to_string(base_.path_car(k, l)), BalanceTable::fixed(v.found, 3),
               BalanceTable::fixed(targets_.rate(i, k, l), 3), std::to_string(races), std::to_string(wins),
               BalanceTable::fixed(rate, 3), races && rate >= targets_.rate(i, k, l) ? "yes" : "no"});
      }
  return t;
}

// Reads the finished table, so the list cannot disagree with it. Skill, kind and level are taken
// by position and must stay its first three columns. A level appears once for each player skill
// that misses.
std::vector<std::string> BalanceFit::misses() const {
  std::vector<std::string> out;
  const BalanceTable t = table();
  for (const auto& row : t.rows())
    if (row[t.column("meets")] == "no")
      out.push_back(row[1] + " " + row[2] + " at skill " + row[0] + ": " + row[t.column("win_rate")] +
                    " against " + row[t.column("target")]);
  return out;
}

}  // namespace runner
