#include "game/content/cars_content.h"

#include "game/content/content_reader.h"

namespace game {

namespace {

constexpr float kNarrowest = 1.8f;  // metres: a car narrower than this is not a car

std::vector<CarSpec> read_cars(const ContentReader& r, const std::string& key, bool opponents) {
  std::vector<CarSpec> cars;
  const auto& list = r.array_at(r.root(), key, "");
  if (list.empty()) r.fail(key, "needs at least one car");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = key + "[" + std::to_string(i) + "]";
    CarSpec c;
    c.name = r.string_at(list[i], "name", where);
    c.price = r.int_at(list[i], "price", where);
    c.speed = r.float_at(list[i], "speed", where);
    c.maxEngineTorque = r.float_at(list[i], "maxEngineTorque", where);
    c.maxEngineTorqueAtRpm = r.float_at(list[i], "maxEngineTorqueAtRpm", where);
    c.brake = r.float_at(list[i], "brake", where);
    c.gearShiftingUpRPM = r.float_at(list[i], "gearShiftingUpRPM", where);
    c.avoidancePriority = r.int_at(list[i], "avoidancePriority", where);
    c.length = r.float_at(list[i], "length", where);
    c.width = r.float_at(list[i], "width", where);
    if (c.width < kNarrowest) r.fail(where + ".width", "must be at least 1.8 metres");
    if (c.length < c.width) r.fail(where + ".length", "must be at least the width");
    if (opponents) c.car_class = r.int_at(list[i], "class", where, 0);
    if (c.price < 0) r.fail(where + ".price", "must not be negative");
    if (c.speed <= 0 || c.maxEngineTorque <= 0 || c.brake <= 0)
      r.fail(where, "speed, maxEngineTorque and brake must be above 0");
    cars.push_back(std::move(c));
  }
  return cars;
}

}  // namespace

CarsContent CarsContent::load(const std::string& dir) {
  const ContentReader r = ContentReader::open(dir + "/cars.json");
  CarsContent c;
  c.player_cars_ = read_cars(r, "player_cars", false);
  c.opponents_ = read_cars(r, "opponents", true);
  return c;
}

}  // namespace game
