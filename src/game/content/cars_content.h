#pragma once
// The player's cars and the opponents' cars of cars.json: each car's tuning and price. Loading
// validates the file and names the file and field of the first problem.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// A car as the scenes build it: its tuning (the player-car component's values) and its price.
struct CarSpec {
  std::string name;
  std::int32_t price = 0;
  float speed = 0.0f;
  float maxEngineTorque = 0.0f;
  float maxEngineTorqueAtRpm = 0.0f;
  float brake = 0.0f;
  float gearShiftingUpRPM = 0.0f;
  std::int32_t avoidancePriority = 0;
  float length = 0.0f;  // footprint, metres
  float width = 0.0f;
  float skill = 0.9f;          // opponents: how close to the limit the AI drives, 0..1, set per level
  std::int32_t car_class = 0;  // opponents: the class of car a level draws its opponents from
};

class CarsContent {
 public:
  // Reads DIR/cars.json; throws ContentError naming the file and field.
  static CarsContent load(const std::string& dir);

  const std::vector<CarSpec>& player_cars() const { return player_cars_; }
  const std::vector<CarSpec>& opponents() const { return opponents_; }
  float longest() const { return longest_; }  // metres: the longest car, player's or opponent

 private:
  std::vector<CarSpec> player_cars_;
  std::vector<CarSpec> opponents_;
  float longest_ = 0.0f;
};

}  // namespace game
