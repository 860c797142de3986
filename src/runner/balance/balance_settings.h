#pragma once
// What a balance sweep plays: which race kinds, levels and autopilot skills, how many seeded races of
// each, with which car and content. Every part of a sweep carries these, so parts made with other
// settings are refused when merged.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/state/race_kind.h"

namespace runner {

struct BalanceSettings {
  static constexpr int kKinds = static_cast<int>(game::kRaceKindCount);
  static constexpr int kLevels = 10;
  static constexpr int kMaxRaces = 100000;  // per kind, level and skill: a week of one core's racing
  static constexpr std::size_t kMaxSkills = 101;
  static constexpr std::size_t kMaxTotal = 1000000;  // races in a whole sweep, so its plan stays small

  std::uint64_t seed = 1;
  int races = 10;  // per kind, level and skill
  std::vector<double> skills{0.5, 0.7, 0.9};
  std::vector<int> kinds = all_kinds();
  std::vector<int> levels{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  int car = 0;             // the fixed-car profile's car
  bool fixed_car = true;   // play every level with `car`
  bool bought_car = true;  // play every level with the car the buy-as-you-go profile has there
  // Per kind and level (kind * kLevels + level): the car the buy-as-you-go profile races there, worked out
  // from the content's payouts and prices (BalancePath).
  std::vector<int> path_cars;
  std::string content;              // the content folder the races were played with
  std::string content_fingerprint;  // a hash over its files, so parts of other content do not mix

  // Every race kind, by number and by name.
  static std::vector<int> all_kinds();
  static std::vector<std::string> all_kind_names();
  static const char* kind_name(int kind);
  // -1 for a name that is no race kind.
  static int kind_from_name(const std::string& name);
  // A skill as every table prints it: the shortest text that reads back the same.
  static std::string skill_text(double skill);
  // A hash over the content folder's JSON files that races depend on (all but the wheel's), in name order.
  static std::string fingerprint(const std::string& content_dir);

  // The player's cars a level is played with: `car` and the bought one, once each.
  std::vector<int> cars_at(int kind, int level) const;
  int path_car(int kind, int level) const;
  // Races in the whole sweep.
  std::size_t total() const;
  // Throws std::invalid_argument naming the first setting out of its range (every skill finite, from 0
  // to 1, each value named once), before a sweep is planned from it.
  void check() const;
  nlohmann::json to_json() const;
  // Throws std::runtime_error naming `where` and the field.
  static BalanceSettings from_json(const nlohmann::json& j, const std::string& where);
  // The first setting in which `other` differs, empty when both describe the same sweep.
  std::string difference(const BalanceSettings& other) const;
};

}  // namespace runner
