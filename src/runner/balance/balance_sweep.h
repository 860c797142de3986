#pragma once
// The races of a balance sweep and how one of them is played: a fresh application run that opens the
// race scene with the race selection the menu would write, the autopilot at the given skill, frames
// until the result panel, and what the race paid into the store.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runner/balance/balance_settings.h"

namespace game {
class GameManager;
}

namespace runner {

struct RacePlan {
  std::size_t index = 0;  // position in the sweep: kind, then level, then skill, then car, then race
  int kind = 0;
  int level = 0;
  double skill = 0.0;
  int car = 0;  // the player's car
  int race = 0;
  std::uint64_t seed = 0;  // the same for every skill, so skills are compared on the same draws
};

struct RaceOutcome {
  RacePlan plan;
  bool completed = false;     // the level was completed: paid and unlocking
  int place = 0;              // in crossing order, 1 = first; cars that never crossed come after
  std::int32_t coins = 0;     // paid into "Cash" by the race
  std::int32_t coins_2x = 0;  // paid in all when the result panel's double-payout choice is taken
  double race_time = 0.0;     // seconds on the race clock
};

class BalanceSweep {
 public:
  // Where the player finished: its crossing if it crossed, else after every car that crossed and every
  // car ahead of it that did not.
  static int crossing_place(const game::GameManager& gm);

  // A race that has not ended after this much simulated time counts as failed.
  static constexpr double kRaceTimeLimit = 900.0;

  explicit BalanceSweep(BalanceSettings settings) : settings_(std::move(settings)) {}

  std::vector<RacePlan> plan() const;
  // The contiguous share `part` (1..parts) of the plan; throws std::invalid_argument for a bad part.
  std::vector<RacePlan> part(std::size_t part, std::size_t parts) const;
  // Plays one race in a fresh run of its own, so its outcome depends on nothing but its plan.
  RaceOutcome play(const RacePlan& race) const;

  static std::uint64_t race_seed(std::uint64_t seed, int kind, int level, int race);

 private:
  BalanceSettings settings_;
};

}  // namespace runner
