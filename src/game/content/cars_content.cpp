/*
 * Reads both car lists of cars.json through one shared row reader and checks the values before a
 * car is kept. Loading takes the player's cars first, then the opponents', and last the longest
 * length over both lists. The first value that fails a check ends the load with an exception, so a
 * loaded object has at least one car in each list.
 */
#include "game/content/cars_content.h"

#include <algorithm>

#include "game/content/content_reader.h"
#include "game/content/tracks_content.h"

namespace game {

namespace {

constexpr float kNarrowest = 1.8f;  // metres: a car narrower than this is not a car
constexpr float kWidest = 5.0f;
// What a race can hold: km/h, N·m, rpm and the brake's torque, well past any road car.
constexpr float kMaxSpeed = 1000.0f;
constexpr float kMaxTorque = 100000.0f;
constexpr float kMaxRpm = 20000.0f;
constexpr float kMaxBrake = 1000000.0f;

std::vector<CarSpec> read_cars(const ContentReader& r, const std::string& key, bool opponents) {
  std::vector<CarSpec> cars;
  const auto& list = r.array_at(r.root(), key, "");
  if (list.empty()) r.fail(key, "needs at least one car");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = key + "[" + std::to_string(i) + "]";
    CarSpec c;
    c.name = r.string_at(list[i], "name", where);
    c.price = r.int_at(list[i], "price", where);
    // The ranges for speed, torque and brake reach below zero, so a speed of -5 passes here and is
    // refused by the last check of the loop, whose message names the car and not the field.
    c.speed = r.float_in(list[i], "speed", where, -kMaxSpeed, kMaxSpeed);
    c.maxEngineTorque = r.float_in(list[i], "maxEngineTorque", where, -kMaxTorque, kMaxTorque);
    c.maxEngineTorqueAtRpm = r.float_in(list[i], "maxEngineTorqueAtRpm", where, 0, kMaxRpm);
    c.brake = r.float_in(list[i], "brake", where, -kMaxBrake, kMaxBrake);
    c.gearShiftingUpRPM = r.float_in(list[i], "gearShiftingUpRPM", where, 0, kMaxRpm);
    c.avoidancePriority = r.int_at(list[i], "avoidancePriority", where);
    c.length = r.float_in(list[i], "length", where, 0, TracksContent::kLongestCar);
    c.width = r.float_in(list[i], "width", where, 0, kWidest);
    if (c.width < kNarrowest) r.fail(where + ".width", "must be at least 1.8 metres");
    // The width is at least 1.8 by now, so this also refuses a length of 0, which the range above
    // lets through.
    if (c.length < c.width) r.fail(where + ".length", "must be at least the width");
    // Player's cars keep class 0; a "class" in their rows is not read.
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
  for (const auto* cars : {&c.player_cars_, &c.opponents_})
    for (const CarSpec& car : *cars) c.longest_ = std::max(c.longest_, car.length);
  return c;
}

}  // namespace game
