#pragma once
// The economy seen by a player of one autopilot skill, built from the measured races: the player wins
// the levels in order (each level retried until won, so a level with win rate p takes 1/p races on
// average), earns what the races paid, and spends race time plus a fixed flow time (menus, loading
// overlays, intro, result panel) and the interstitial shown at every race end. Two players: one keeps
// the sweep's fixed car, the other buys each car as soon as it can (the sweep's path cars). Once the
// progression ends the player replays the level that pays best per hour. Days split play time into
// sessions of a fixed length; a day's extras are what the report counts from the rewarded offers.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "runner/balance/balance_settings.h"
#include "runner/balance/balance_sweep.h"

namespace runner {

struct EconomyOptions {
  double flow_time = 40.0;         // seconds per race of menus, loading and intro
  double interstitial_time = 3.0;  // seconds of the interstitial at every race end
  double minutes_per_day = 30.0;   // play per day
  int ads_per_day = 3;             // rewarded ads a player watches in a day
};

enum class Profile { fixed_car, bought_car };

// What a race at one kind, level and skill gives, over the measured races.
struct LevelStats {
  int races = 0;
  int wins = 0;
  std::vector<int> places = std::vector<int>(6, 0);  // 1st to 5th, then any other place
  double coins = 0.0;                                // sum over the races
  double time = 0.0;                                 // race clock, sum over the races

  double win_rate() const { return races ? static_cast<double>(wins) / races : 0.0; }
  // The 95% Wilson score interval of the win rate.
  double win_rate_low() const;
  double win_rate_high() const;
  double coins_per_race() const { return races ? coins / races : 0.0; }
  double mean_time() const { return races ? time / races : 0.0; }
};

// The player after having won a level of the progression (or at the start, kind -1).
struct ProgressPoint {
  int kind = -1;
  int level = -1;
  int car = 0;              // the car the level was won with
  double races_here = 0.0;  // mean races to the first win of this level
  double races = 0.0;
  double hours = 0.0;
  double coins = 0.0;
};

// When a player has gathered an amount or reached a point, by racing alone and with the day's extras.
struct Reach {
  std::optional<double> races;  // none: never
  std::optional<double> hours;
  std::optional<int> day;
  std::optional<int> day_with_extras;
};

class EconomyModel {
 public:
  using Key = std::tuple<int, int, double, int>;  // kind, level, skill, car

  // `extras_per_day`: coins of the daily spin and the coin offers; `race_multiplier`: what a won race pays
  // with its offer taken (the doubled payout), as a multiple of the plain payout.
  EconomyModel(const BalanceSettings& settings, const std::vector<RaceOutcome>& outcomes,
               EconomyOptions options, double extras_per_day, double race_multiplier);

  const std::map<Key, LevelStats>& levels() const { return levels_; }
  const EconomyOptions& options() const { return options_; }

  // The stats of a level as `profile` races it; null when the sweep did not play it.
  const LevelStats* stats(int kind, int level, double skill, Profile profile = Profile::fixed_car) const;
  // The progression of one skill: the start, then one point per level won. Ends at the first level the
  // skill never won.
  std::vector<ProgressPoint> progression(double skill, Profile profile = Profile::fixed_car) const;
  // The level the player replays after the progression, and its coins per race and per hour.
  struct Replay {
    int kind = -1;
    int level = -1;
    double coins_per_race = 0.0;
    double coins_per_hour = 0.0;
    double hours_per_race = 0.0;
  };
  std::optional<Replay> replay(double skill, Profile profile = Profile::fixed_car) const;
  // Coins per hour over the whole progression.
  double coins_per_hour(double skill, Profile profile = Profile::fixed_car) const;

  // When the coins earned add up to `coins` (none spent).
  Reach reach_coins(double skill, double coins, Profile profile = Profile::fixed_car) const;
  // The moment level 0 of `kind` opens by racing: the previous kind's last level won.
  Reach reach_kind(double skill, int kind) const;

  int day_of(double hours) const;
  // Seconds a race of this level costs the player, race clock and all around it.
  double race_seconds(const LevelStats& s) const;

 private:
  std::optional<double> hours_for_coins(double skill, double coins, double* races, Profile profile) const;
  int car_of(int kind, int level, Profile profile) const;

  BalanceSettings settings_;
  EconomyOptions options_;
  double extras_per_day_;
  double race_multiplier_;
  std::map<Key, LevelStats> levels_;
};

}  // namespace runner
