#pragma once
// For drivers outside the game (a test's closed-loop driver, a bot): while a race runs, where the
// player's car is on the road and where the road goes, each picture; and the race's end once:
//   car S D BEARING SPEED   (station and offset right of the road's middle line, metres; the bearing of
//                            that line 15 m ahead, degrees right of the car's heading; km/h)
//   finish PLACE complete|failed
#include <ostream>

namespace engine {
class Engine;
}

namespace front {

class CarReport {
 public:
  explicit CarReport(std::ostream& out) : out_(out) {}
  void update(const engine::Engine& engine);

 private:
  std::ostream& out_;
  const void* finished_race_ = nullptr;  // the race controller whose end was told, only compared
};

}  // namespace front
