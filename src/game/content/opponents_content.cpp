/*
 * Reads two tables from opponents.json, driving skill and car class, each with one row per race
 * kind and one column per level. Loading refuses a table that is not exactly full, and this lets
 * the lookups index without asking for sizes. The cars have to be loaded first, because the
 * classes are checked against the opponents' cars.
 */
#include "game/content/opponents_content.h"

#include <string>

#include "game/content/content_reader.h"

namespace game {

OpponentsContent OpponentsContent::load(const std::string& dir, const CarsContent& cars) {
  const ContentReader r = ContentReader::open(dir + "/opponents.json");
  OpponentsContent c;
  const auto& rows = r.array_at(r.root(), "skill", "");
  if (rows.size() != kinds) r.fail("skill", "needs " + std::to_string(kinds) + " rows, one per race kind");
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string where = "skill[" + std::to_string(k) + "]";
    if (!rows[k].is_array() || rows[k].size() != levels) r.fail(where, "needs ten levels");
    std::vector<float> row;
    for (std::size_t l = 0; l < levels; ++l) {
      const std::string cell = where + "[" + std::to_string(l) + "]";
      const float s = r.float_of(rows[k][l], cell);
      if (!(s >= 0.0f && s <= 1.0f)) r.fail(cell, "must be between 0 and 1");
      row.push_back(s);
    }
    c.skills_.push_back(std::move(row));
  }
  const auto& classes = r.array_at(r.root(), "class", "");
  if (classes.size() != kinds) r.fail("class", "needs " + std::to_string(kinds) + " rows, one per race kind");
  for (std::size_t k = 0; k < classes.size(); ++k) {
    const std::string where = "class[" + std::to_string(k) + "]";
    if (!classes[k].is_array() || classes[k].size() != levels) r.fail(where, "needs ten levels");
    std::vector<int> row;
    for (std::size_t l = 0; l < levels; ++l) {
      const auto& v = classes[k][l];
      // The type is tested before the value is read. An unsigned number too large for long long,
      // such as 18446744073709551615, converts to -1 and is refused as negative.
      if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000)
        r.fail(where + "[" + std::to_string(l) + "]", "a class is a whole number from 0 to 1000");
      const int car_class = static_cast<int>(v.get<long long>());
      bool drawn = false;
      // If the opponents' cars have classes 0 and 2, a cell with 1 is refused here, while loading,
      // and not when a race needs such a car.
      for (const CarSpec& car : cars.opponents()) drawn = drawn || car.car_class == car_class;
      if (!drawn)
        r.fail(where + "[" + std::to_string(l) + "]",
               "no opponent car in cars.json is of class " + std::to_string(car_class));
      row.push_back(car_class);
    }
    c.classes_.push_back(std::move(row));
  }
  return c;
}

// A kind or level outside the table gives the very first cell and no error. Kind 1 with level -1
// therefore reads row 0, not row 1. That cell exists only once load() has filled the table.
int OpponentsContent::car_class(int kind, int level) const {
  const bool inside = kind >= 0 && static_cast<std::size_t>(kind) < kinds && level >= 0 &&
                      static_cast<std::size_t>(level) < levels;
  return inside ? classes_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(level)] : classes_[0][0];
}

// Uses the same bounds and fallback as car_class(), so a pair outside the tables gets its skill
// and its class from the same cell.
float OpponentsContent::skill(int kind, int level) const {
  const bool inside = kind >= 0 && static_cast<std::size_t>(kind) < kinds && level >= 0 &&
                      static_cast<std::size_t>(level) < levels;
  return inside ? skills_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(level)] : skills_[0][0];
}

}  // namespace game
