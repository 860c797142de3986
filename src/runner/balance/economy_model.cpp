/*
 * Reduces race outcomes to totals per kind, level, skill and car, then estimates a player's time
 * and income from them. progression() is the base: it walks the levels in order and accumulates
 * expected races, hours and coins. replay() picks the best-paying level among those points, and
 * hours_for_coins() reads a target off the progression, extending it with replays. reach_coins()
 * and reach_kind() turn the results into days through day_of().
 */
#include "runner/balance/economy_model.h"

#include <algorithm>
#include <cmath>

namespace runner {

EconomyModel::EconomyModel(const BalanceSettings& settings, const std::vector<RaceOutcome>& outcomes,
                           EconomyOptions options, double extras_per_day, double race_multiplier)
    : settings_(settings),
      options_(options),
      extras_per_day_(extras_per_day),
      race_multiplier_(race_multiplier) {
  for (const RaceOutcome& o : outcomes) {
    // The first outcome for a key creates zeroed stats. The skill is part of the key as an exact
    // double, so lookups must pass the very value the race was planned with.
    LevelStats& s = levels_[{o.plan.kind, o.plan.level, o.plan.skill, o.plan.car}];
    ++s.races;
    if (o.completed) ++s.wins;
    ++s.places[o.place >= 1 && o.place <= 5 ? static_cast<std::size_t>(o.place - 1) : 5];
    s.coins += o.coins;
    s.time += o.race_time;
  }
}

namespace {
// The 95% Wilson score interval around k wins in n races.
std::pair<double, double> wilson(int k, int n) {
  // With no races nothing is known, so the interval is the whole range.
  if (n == 0) return {0.0, 1.0};
  constexpr double z = 1.959963984540054;
  const double p = static_cast<double>(k) / n;
  const double d = 1.0 + z * z / n;
  const double centre = (p + z * z / (2.0 * n)) / d;
  // Unlike a plain normal interval, this one keeps some width at the extremes: 10 wins in 10 races
  // give about 0.72 to 1.
  const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / d;
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}
}  // namespace

double LevelStats::win_rate_low() const {
  return wilson(wins, races).first;
}

double LevelStats::win_rate_high() const {
  return wilson(wins, races).second;
}

int EconomyModel::car_of(int kind, int level, Profile profile) const {
  return profile == Profile::fixed_car ? settings_.car : settings_.path_car(kind, level);
}

const LevelStats* EconomyModel::stats(int kind, int level, double skill, Profile profile) const {
  auto it = levels_.find({kind, level, skill, car_of(kind, level, profile)});
  return it == levels_.end() ? nullptr : &it->second;
}

double EconomyModel::race_seconds(const LevelStats& s) const {
  return s.mean_time() + options_.flow_time + options_.interstitial_time;
}

// The result always holds at least the starting point, which is why callers may use back()
// unchecked.
std::vector<ProgressPoint> EconomyModel::progression(double skill, Profile profile) const {
  std::vector<ProgressPoint> points{ProgressPoint{}};
  for (int kind : settings_.kinds)
    for (int level : settings_.levels) {
      const LevelStats* s = stats(kind, level, skill, profile);
      if (!s || s->wins == 0) return points;
      // Ten races with four wins make 2.5 expected attempts. Time and coins below use the mean
      // over all races, lost ones included, since lost attempts cost and may pay as well.
      const double attempts = static_cast<double>(s->races) / s->wins;
      // Starts from a copy of the previous point so that races, hours and coins run on as totals.
      ProgressPoint p = points.back();
      p.kind = kind;
      p.level = level;
      p.car = car_of(kind, level, profile);
      p.races_here = attempts;
      p.races += attempts;
      p.hours += attempts * race_seconds(*s) / 3600.0;
      p.coins += attempts * s->coins_per_race();
      points.push_back(p);
    }
  return points;
}

std::optional<EconomyModel::Replay> EconomyModel::replay(double skill, Profile profile) const {
  std::optional<Replay> best;
  for (const ProgressPoint& p : progression(skill, profile)) {
    // The starting point belongs to no level and has no stats. For the other points stats() cannot
    // be null, as progression() adds a point only where it found some.
    if (p.kind < 0) continue;
    const LevelStats& s = *stats(p.kind, p.level, skill, profile);
    const double hours = race_seconds(s) / 3600.0;
    const double rate = s.coins_per_race() / hours;
    // The strict comparison keeps the earliest level when two pay equally.
    if (!best || rate > best->coins_per_hour) best = Replay{p.kind, p.level, s.coins_per_race(), rate, hours};
  }
  return best;
}

double EconomyModel::coins_per_hour(double skill, Profile profile) const {
  const ProgressPoint end = progression(skill, profile).back();
  return end.hours > 0 ? end.coins / end.hours : 0.0;
}

// Days count from 1. With 30 minutes a day, 0.4 hours is day 1, and exactly 0.5 hours already
// falls on day 2.
int EconomyModel::day_of(double hours) const {
  return static_cast<int>(std::floor(hours * 60.0 / options_.minutes_per_day)) + 1;
}

std::optional<double> EconomyModel::hours_for_coins(double skill, double coins, double* races,
                                                    Profile profile) const {
  const std::vector<ProgressPoint> points = progression(skill, profile);
  *races = 0.0;
  if (coins <= 0) return 0.0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const ProgressPoint& a = points[i - 1];
    const ProgressPoint& b = points[i];
    if (b.coins < coins) continue;
    // Coins are taken to grow evenly within a level: between 100 coins at 1.0 hours and 300 at
    // 1.5, a target of 200 gives f = 0.5 and 1.25 hours.
    const double f = b.coins > a.coins ? (coins - a.coins) / (b.coins - a.coins) : 1.0;
    *races = a.races + f * (b.races - a.races);
    return a.hours + f * (b.hours - a.hours);
  }
  const std::optional<Replay> r = replay(skill, profile);
  // With no level won, or replays that pay nothing, the amount is never reached.
  if (!r || r->coins_per_race <= 0) return std::nullopt;
  const ProgressPoint& end = points.back();
  const double more = (coins - end.coins) / r->coins_per_race;
  *races = end.races + more;
  return end.hours + more * r->hours_per_race;
}

Reach EconomyModel::reach_coins(double skill, double coins, Profile profile) const {
  Reach reach;
  double races = 0.0;
  if (const auto hours = hours_for_coins(skill, coins, &races, profile)) {
    reach.races = races;
    reach.hours = *hours;
    reach.day = day_of(*hours);
  }
  // With the extras the first day whose extras, plus the boosted race coins played by its end, suffice.
  for (int day = 1; day <= 100000; ++day) {
    // The plain race coins still needed after the extras: for 1000 coins, 100 extras a day and a
    // multiplier of 2, day 3 leaves (1000 - 300) / 2 = 350. At zero or below no racing is needed.
    const double from_races = (coins - day * extras_per_day_) / race_multiplier_;
    double unused = 0.0;
    const auto hours = hours_for_coins(skill, from_races, &unused, profile);
    if (!hours) {
      // Racing alone never gets there: skip to the first day whose extras cover what racing can give.
      if (extras_per_day_ <= 0) break;
      const double racing = progression(skill, profile).back().coins * race_multiplier_;
      // One less than the target day, because the loop adds 1. For 1000 coins with 400 from racing
      // and 100 a day, ceil(6) - 1 = 5, so day 6 is tried next. The max() keeps the search from
      // going backwards.
      day = std::max(day, static_cast<int>(std::ceil((coins - racing) / extras_per_day_)) - 1);
      continue;
    }
    if (day_of(*hours) <= day) {
      reach.day_with_extras = day;
      break;
    }
  }
  return reach;
}

Reach EconomyModel::reach_kind(double skill, int kind) const {
  Reach reach;
  if (kind == 0) return {0.0, 0.0, 1, 1};
  // The rewarded unlocks open the second and third kinds at once, and the third kind's card opens the fourth.
  reach.day_with_extras = 1;
  // If the previous kind's last level is never won, races, hours and day stay empty while
  // day_with_extras is still 1. The walk uses the fixed-car profile.
  for (const ProgressPoint& p : progression(skill))
    if (p.kind == kind - 1 && p.level == BalanceSettings::kLevels - 1) {
      reach.races = p.races;
      reach.hours = p.hours;
      reach.day = day_of(p.hours);
    }
  return reach;
}

}  // namespace runner
