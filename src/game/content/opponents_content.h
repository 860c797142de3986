#pragma once
// The opponents of opponents.json: how well they drive on each level of each race kind and the class of
// car they drive there, so a kind's levels can grow harder one after the other and keep pace with the cars
// a player buys. Loading validates the file and names the file and field of
// the first problem.
#include <cstddef>
#include <string>
#include <vector>

#include "game/content/cars_content.h"
#include "game/state/race_kind.h"

namespace game {

class OpponentsContent {
 public:
  static constexpr std::size_t kinds = kRaceKindCount;  // a row per race kind
  static constexpr std::size_t levels = 10;

  // Reads DIR/opponents.json; throws ContentError naming the file and field, also for a class no
  // opponent car of `cars` belongs to.
  static OpponentsContent load(const std::string& dir, const CarsContent& cars);

  // The opponents' skill (0..1) on `level` of `kind`; the first kind's first level for indexes outside
  // the table, which the race scene can be opened with from a script.
  float skill(int kind, int level) const;
  // The class of car (cars.json) the opponents of `level` of `kind` are drawn from; indexes as `skill`.
  int car_class(int kind, int level) const;
  const std::vector<std::vector<float>>& skills() const { return skills_; }
  const std::vector<std::vector<int>>& classes() const { return classes_; }

 private:
  std::vector<std::vector<float>> skills_;  // per kind, per level
  std::vector<std::vector<int>> classes_;
};

}  // namespace game
