/*
 * Weighs one finished sweep of races as an in-game economy and writes the result as tables,
 * pictures and text. The constructor refuses content that differs from what was raced, then
 * derives car costs, the wheel's mean prize and a day's extras, and builds the economy model last.
 * After that nothing changes: each table method computes its rows afresh from the races, the model
 * or those derived values. write() saves the tables, draws the pictures, composes report.md and
 * returns the summary, while check() is a separate path that compares win rates with given
 * targets.
 */
#include "runner/balance/balance_report.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/output_file.h"
#include "game/content/content.h"
#include "runner/balance/balance_plots.h"
#include "runner/balance/balance_wheel.h"

namespace runner {

namespace fs = std::filesystem;

namespace {
using T = BalanceTable;

// An empty optional marks a goal that is not reached. Its cell gets a word instead of a number, so
// whatever reads these columns must accept both.
std::string opt(const std::optional<double>& v, int decimals) {
  return v ? T::fixed(*v, decimals) : "never";
}
std::string opt(const std::optional<int>& v) {
  return v ? std::to_string(*v) : "never";
}

// Uses the same skill_text() as the skill columns of the tables, so that the names handed to the
// plots and those in the CSV files are spelled alike.
std::vector<std::string> skill_names(const BalanceSettings& s) {
  std::vector<std::string> out;
  for (double skill : s.skills) out.push_back(BalanceSettings::skill_text(skill));
  return out;
}
}  // namespace

// The steps build on each other: a spin's mean prize and the double payout's extra go into the
// offers, the offers give a day's extras, and the model takes those extras. The model is an
// optional member because it can be built only after them. double_payout_extra() may run this
// early since it reads just the outcomes, already moved into sweep_.
BalanceReport::BalanceReport(BalanceMerge::Merged sweep, EconomyOptions options,
                             const std::string& content_dir)
    : sweep_(std::move(sweep)), options_(options), content_dir_(content_dir) {
  // With other prices or prizes the tables would still look plausible but describe a game nobody
  // raced, so a mismatch throws before anything is derived.
  if (BalanceSettings::fingerprint(content_dir) != sweep_.settings.content_fingerprint)
    throw std::runtime_error("the races were played with other content than \"" + content_dir +
                             "\"; pass the content they were played with (--content DIR)");
  const game::Content content = game::Content::load(content_dir);
  int spent = 0;
  for (const auto& car : content.player_cars()) {
    // A running sum, so the order of the content's cars matters: prices 0, 500 and 1200 give 0,
    // 500 and 1700. Later methods take cars_.back() as the dearest car, which holds only while the
    // list goes from cheapest to dearest.
    spent += car.price;
    cars_.push_back({car.name, car.price, spent});
  }
  wheel_items_ = content.wheel().items();
  spin_coins_ = BalanceWheel(wheel_items_).expected_coins();
  offers_ = BalanceOffers::measure(content_dir, spin_coins_, double_payout_extra());
  extras_per_day_ = BalanceOffers::count_day(offers_, options_.ads_per_day);
  // The double payout is one of the offers a day's ads may go to, so races themselves pay once.
  model_.emplace(sweep_.settings, sweep_.outcomes, options_, extras_per_day_, 1.0);
}

// Both callbacks are plain function pointers, so the lambdas passed in cannot capture anything.
// Levels, skills and profiles are pooled, each counted race weighing the same.
double BalanceReport::mean(bool (*counts)(const RaceOutcome&), double (*value)(const RaceOutcome&)) const {
  double sum = 0.0;
  int n = 0;
  for (const RaceOutcome& o : sweep_.outcomes)
    if (counts(o)) {
      sum += value(o);
      ++n;
    }
  return n ? sum / n : 0.0;
}

double BalanceReport::first_kind_won_race() const {
  return mean([](const RaceOutcome& o) { return o.plan.kind == 0 && o.completed; },
              [](const RaceOutcome& o) { return double(o.coins); });
}

double BalanceReport::first_kind_race() const {
  return mean([](const RaceOutcome& o) { return o.plan.kind == 0; },
              [](const RaceOutcome& o) { return double(o.coins); });
}

// Lost races stay out of the divisor too, so they do not lower the mean. Two wins paying 100 and
// 140, or 200 and 280 with the choice taken, give 120.
double BalanceReport::double_payout_extra() const {
  return mean([](const RaceOutcome& o) { return o.completed; },
              [](const RaceOutcome& o) { return double(o.coins_2x - o.coins); });
}

BalanceTable BalanceReport::levels_table() const {
  T t({"kind", "level", "skill", "profile", "car", "races", "wins", "win_rate", "win_rate_low",
       "win_rate_high", "place_1", "place_2", "place_3", "place_4", "place_5", "place_other",
       "coins_per_race", "race_time"});
  // Grouped by profile and skill, so that each one's levels follow each other (one line each in the picture).
  const BalanceSettings& set = sweep_.settings;
  const std::pair<Profile, const char*> profiles[] = {{Profile::bought_car, "bought"},
                                                      {Profile::fixed_car, "fixed"}};
  for (int kind : set.kinds)
    for (const auto& [profile, name] : profiles) {
      if ((profile == Profile::fixed_car && !set.fixed_car) ||
          (profile == Profile::bought_car && !set.bought_car))
        continue;
      for (double skill : set.skills)
        for (int level : set.levels) {
          const LevelStats* s = model_->stats(kind, level, skill, profile);
          // A combination without statistics gets no row. A row of zeros would read as a measured
          // win rate of 0.
          if (!s) continue;
          // The fixed car is one setting for the whole sweep, while the bought car depends on kind
          // and level.
          const int car = profile == Profile::fixed_car ? set.car : set.path_car(kind, level);
          std::vector<std::string> row{BalanceSettings::kind_name(kind),
                                       std::to_string(level),
                                       BalanceSettings::skill_text(skill),
                                       name,
                                       std::to_string(car),
                                       std::to_string(s->races),
                                       std::to_string(s->wins),
                                       T::fixed(s->win_rate(), 3),
                                       T::fixed(s->win_rate_low(), 3),
                                       T::fixed(s->win_rate_high(), 3)};
          // The header has six place columns, five places and the rest, so `places` must hold six
          // counts or the coins and time cells shift under the wrong names.
          for (int p : s->places) row.push_back(std::to_string(p));
          row.push_back(T::fixed(s->coins_per_race(), 1));
          row.push_back(T::fixed(s->mean_time(), 2));
          t.add(std::move(row));
        }
    }
  return t;
}

BalanceTable BalanceReport::curve_table() const {
  // Each profile's progression, then its replays up to what buys every car (the buy-as-you-go player) or
  // the dearest car's price (the fixed-car player).
  T t({"skill", "profile", "races", "hours", "coins", "kind", "level"});
  const BalanceSettings& set = sweep_.settings;
  for (double skill : set.skills)
    for (Profile profile : {Profile::bought_car, Profile::fixed_car}) {
      if (!(profile == Profile::fixed_car ? set.fixed_car : set.bought_car)) continue;
      const char* name = profile == Profile::fixed_car ? "fixed" : "bought";
      // The first point is the start, marked by a negative kind and level. The code here and below
      // relies on it being there even when no level was won, since it calls back() and size() - 1
      // unchecked.
      const auto points = model_->progression(skill, profile);
      for (const ProgressPoint& p : points)
        t.add({BalanceSettings::skill_text(skill), name, T::fixed(p.races, 2), T::fixed(p.hours, 4),
               T::fixed(p.coins, 1), p.kind < 0 ? "start" : BalanceSettings::kind_name(p.kind),
               p.level < 0 ? "-" : std::to_string(p.level)});
      // The fixed-car player saves for one car only, the other has paid for all of them: with
      // prices 0, 500 and 1200 the goals are 1200 and 1700. Without cars the goal is 0, which adds
      // no replay row.
      const double goal = cars_.empty()                   ? 0.0
                          : profile == Profile::fixed_car ? cars_.back().price
                                                          : cars_.back().spent;
      const auto replay = model_->replay(skill, profile);
      const Reach r = model_->reach_coins(skill, goal, profile);
      // A goal already met during the progression is skipped, as its point would lead the curve
      // back to fewer coins. `races` is read after testing `hours` alone, so the model has to set
      // the two together.
      if (replay && r.hours && goal > points.back().coins)
        t.add({BalanceSettings::skill_text(skill), name, T::fixed(*r.races, 2), T::fixed(*r.hours, 4),
               T::fixed(goal, 1), std::string("replay ") + BalanceSettings::kind_name(replay->kind),
               std::to_string(replay->level)});
    }
  return t;
}

// One row per level won, in the order of play. races_to_win counts that level's races alone,
// whereas minutes run from the start of the progression. The start point has no level and is left
// out.
BalanceTable BalanceReport::path_table() const {
  T t({"skill", "kind", "level", "car", "races_to_win", "minutes"});
  if (!sweep_.settings.bought_car) return t;
  for (double skill : sweep_.settings.skills)
    for (const ProgressPoint& p : model_->progression(skill, Profile::bought_car))
      if (p.kind >= 0)
        t.add({BalanceSettings::skill_text(skill), BalanceSettings::kind_name(p.kind),
               std::to_string(p.level), std::to_string(p.car), T::fixed(p.races_here, 2),
               T::fixed(p.hours * 60.0, 1)});
  return t;
}

// Walks the targets' skills rather than the sweep's, because rate() takes the index within the
// targets. A skill that the sweep did not race has no statistics and so yields no rows.
BalanceTable BalanceReport::targets_table(const BalanceTargets& targets) const {
  T t({"skill", "kind", "level", "car", "target", "races", "win_rate", "win_rate_low", "win_rate_high",
       "below_tolerance"});
  for (std::size_t i = 0; i < targets.skills.size(); ++i)
    for (int kind : sweep_.settings.kinds)
      for (int level : sweep_.settings.levels) {
        const LevelStats* s = model_->stats(kind, level, targets.skills[i], Profile::bought_car);
        if (!s) continue;
        const double target = targets.rate(i, kind, level);
        // The verdict uses the unrounded rates and is strict. With a target of 0.6 and a tolerance
        // of 0.05, a rate of 0.56 passes and 0.54 is below.
        t.add({BalanceSettings::skill_text(targets.skills[i]), BalanceSettings::kind_name(kind),
               std::to_string(level), std::to_string(sweep_.settings.path_car(kind, level)),
               T::fixed(target, 3), std::to_string(s->races), T::fixed(s->win_rate(), 3),
               T::fixed(s->win_rate_low(), 3), T::fixed(s->win_rate_high(), 3),
               s->win_rate() < target - targets.tolerance ? "yes" : "no"});
      }
  return t;
}

// Reads the verdicts back from the finished table, so the messages show the same rounded numbers
// as targets.csv. Skill, kind and level are taken as cells 0 to 2: moving those columns in
// targets_table() would garble the messages. Unlike write(), this does not create `dir` itself.
std::vector<std::string> BalanceReport::check(const BalanceTargets& targets, const std::string& dir) const {
  const BalanceTable t = targets_table(targets);
  t.write((fs::path(dir) / "targets.csv").string());
  std::vector<std::string> below;
  for (const auto& row : t.rows())
    if (row[t.column("below_tolerance")] == "yes")
      below.push_back(row[1] + " " + row[2] + " at skill " + row[0] + ": " + row[t.column("win_rate")] +
                      " against a target of " + row[t.column("target")] + " less " +
                      T::fixed(targets.tolerance, 2));
  return below;
}

BalanceTable BalanceReport::profiles_table() const {
  T t({"skill", "profile", "levels_won", "stuck_at", "races", "hours", "coins", "coins_per_hour", "replay",
       "replay_coins_per_hour", "extras_per_day"});
  const std::size_t planned = sweep_.settings.kinds.size() * sweep_.settings.levels.size();
  for (double skill : sweep_.settings.skills)
    for (Profile profile : {Profile::bought_car, Profile::fixed_car}) {
      if ((profile == Profile::fixed_car && !sweep_.settings.fixed_car) ||
          (profile == Profile::bought_car && !sweep_.settings.bought_car))
        continue;
      const auto points = model_->progression(skill, profile);
      const ProgressPoint& end = points.back();
      // The start point is not a level won.
      const std::size_t won = points.size() - 1;
      std::string stuck = "-";
      // Levels are won in order, kind after kind, so the count alone locates the first one not
      // won. With two kinds of 10 levels and 13 wins, 13 / 10 picks the second kind and 13 % 10
      // its fourth level. The test also keeps both indexes in range and rules out a division by
      // zero levels.
      if (won < planned) {
        const std::size_t k = won / sweep_.settings.levels.size();
        stuck = std::string(BalanceSettings::kind_name(sweep_.settings.kinds[k])) + " " +
                std::to_string(sweep_.settings.levels[won % sweep_.settings.levels.size()]);
      }
      // Empty when there is no level to replay; the row then shows "-" and a rate of 0.
      const auto replay = model_->replay(skill, profile);
      t.add({BalanceSettings::skill_text(skill), profile == Profile::fixed_car ? "fixed" : "bought",
             std::to_string(won), stuck, T::fixed(end.races, 1), T::fixed(end.hours, 2),
             T::fixed(end.coins, 0), T::fixed(model_->coins_per_hour(skill, profile), 0),
             replay
                 ? std::string(BalanceSettings::kind_name(replay->kind)) + " " + std::to_string(replay->level)
                 : "-",
             replay ? T::fixed(replay->coins_per_hour, 0) : "0", T::fixed(extras_per_day_, 0)});
    }
  return t;
}

BalanceTable BalanceReport::cars_table() const {
  // The fixed-car player earns the price with the starting car from nothing; the buy-as-you-go player
  // buys the car once all it earned pays for it and every cheaper car.
  T t({"skill", "car", "name", "price", "races", "hours", "day", "day_with_extras", "bought_races",
       "bought_minutes", "bought_day", "bought_day_with_extras"});
  for (double skill : sweep_.settings.skills)
    for (std::size_t c = 0; c < cars_.size(); ++c) {
      const Reach r = model_->reach_coins(skill, cars_[c].price);
      // If the buy-as-you-go player was not raced, an empty Reach fills its columns with "never"
      // and the rows keep their full width.
      const Reach b = sweep_.settings.bought_car
                          ? model_->reach_coins(skill, cars_[c].spent, Profile::bought_car)
                          : Reach{};
      t.add({BalanceSettings::skill_text(skill), std::to_string(c), cars_[c].name,
             std::to_string(cars_[c].price), opt(r.races, 1), opt(r.hours, 2), opt(r.day),
             opt(r.day_with_extras), opt(b.races, 1), b.hours ? T::fixed(*b.hours * 60.0, 1) : "never",
             opt(b.day), opt(b.day_with_extras)});
    }
  return t;
}

// Rows cover every kind of the sweep for each skill, and a kind that is not opened still gets one,
// with "never" in its cells.
BalanceTable BalanceReport::modes_table() const {
  T t({"skill", "kind", "races", "hours", "day", "day_with_extras"});
  for (double skill : sweep_.settings.skills)
    for (int kind : sweep_.settings.kinds) {
      const Reach r = model_->reach_kind(skill, kind);
      t.add({BalanceSettings::skill_text(skill), BalanceSettings::kind_name(kind), opt(r.races, 1),
             opt(r.hours, 2), opt(r.day), opt(r.day_with_extras)});
    }
  return t;
}

BalanceTable BalanceReport::wheel_table() const {
  T t({"slice", "text", "coins", "chance", "draws", "probability", "expected_coins"});
  const BalanceWheel wheel(wheel_items_);
  for (std::size_t i = 0; i < wheel.slices().size(); ++i) {
    const auto& s = wheel.slices()[i];
    t.add({std::to_string(i), s.text.empty() ? "-" : s.text, std::to_string(s.coins),
           std::to_string(s.chance), std::to_string(s.draws), T::fixed(s.probability(), 3),
           T::fixed(s.probability() * s.coins, 1)});
  }
  return t;
}

// A single row. With one free spin a day, the per-spin and per-day means are the same number. The
// two ratios tell how many races a spin is worth: a mean prize of 300 against 120 coins per won
// race gives 2.50. A mean of 0, from no such races or unpaid ones, prints "inf" instead of
// dividing.
BalanceTable BalanceReport::wheel_summary_table() const {
  T t({"expected_per_spin", "daily_spins", "expected_per_day", "first_kind_won_race", "spin_in_won_races",
       "first_kind_race", "spin_in_races", "impossible_slices"});
  const BalanceWheel wheel(wheel_items_);
  const double won = first_kind_won_race();
  const double any = first_kind_race();
  t.add({T::fixed(spin_coins_, 1), "1", T::fixed(spin_coins_, 1), T::fixed(won, 1),
         won > 0 ? T::fixed(spin_coins_ / won, 2) : "inf", T::fixed(any, 1),
         any > 0 ? T::fixed(spin_coins_ / any, 2) : "inf", std::to_string(wheel.impossible().size())});
  return t;
}

BalanceTable BalanceReport::offers_table() const {
  T t({"offer", "reward_kind", "where", "pays", "coins", "costs_an_ad", "taken_per_day"});
  for (const auto& o : offers_)
    t.add({o.name, o.reward_kind, o.where, o.pays, T::fixed(o.coins, 1), o.per_ad ? "yes" : "no",
           std::to_string(o.per_day)});
  return t;
}

// The tables go first because the pictures are drawn from the CSV files in `dir`. A picture that
// fails leaves an empty name and a warning, and the rest of the report is still written.
std::string BalanceReport::write(const std::string& dir) const {
  fs::create_directories(dir);
  auto path = [&](const char* name) { return (fs::path(dir) / name).string(); };
  levels_table().write(path("levels.csv"));
  profiles_table().write(path("profiles.csv"));
  cars_table().write(path("cars.csv"));
  modes_table().write(path("modes.csv"));
  wheel_table().write(path("wheel.csv"));
  wheel_summary_table().write(path("wheel_summary.csv"));
  offers_table().write(path("offers.csv"));
  curve_table().write(path("curve.csv"));
  path_table().write(path("path.csv"));

  std::vector<std::string> kinds;
  for (int k : sweep_.settings.kinds) kinds.push_back(BalanceSettings::kind_name(k));
  std::vector<BalancePlots::Line> prices;
  double top = 0.0;
  // Free cars get no price line. The others are drawn at the running sum, not at their own price,
  // and `top` ends as the highest line so that the plot reaches it.
  for (const Car& c : cars_)
    if (c.price > 0) {
      prices.push_back(
          {static_cast<double>(c.spent),
           c.name + " " + std::to_string(c.price) + " (all cars to it: " + std::to_string(c.spent) + ")"});
      top = std::max(top, static_cast<double>(c.spent));
    }
  std::vector<BalancePlots::Slice> slices;
  const BalanceWheel wheel(wheel_items_);
  for (const auto& s : wheel.slices())
    slices.push_back({s.text, static_cast<double>(s.coins), s.probability()});
  std::vector<std::string> pictures, problems;
  std::string problem;
  // The part of a race's cost that does not depend on the race itself; the driving time is not in
  // it.
  const double per_race = options_.flow_time + options_.interstitial_time;
  for (std::string picture :
       {BalancePlots::coins_over_time(dir, skill_names(sweep_.settings), prices, top, per_race, problem),
        BalancePlots::win_rate(dir, kinds, skill_names(sweep_.settings), problem),
        BalancePlots::wheel(dir, slices, spin_coins_, problem)}) {
    pictures.push_back(picture);
    if (picture.empty() && !problem.empty()) problems.push_back(problem);
  }
  // Needs the pictures' names, hence its place after the drawing.
  engine::OutputFile::write_whole(path("report.md"), markdown(dir, pictures, problems));
  std::string text = summary();
  for (const std::string& p : problems) text += "warning: no picture: " + p + "\n";
  return text;
}

// `pictures` must hold three names in the order coins, win rate, wheel, since they are picked by
// index; an empty one drops its image. The links are bare file names that resolve beside
// report.md, so the folder is not needed here.
std::string BalanceReport::markdown(const std::string&, const std::vector<std::string>& pictures,
                                    const std::vector<std::string>& problems) const {
  const BalanceSettings& s = sweep_.settings;
  std::ostringstream md;
  md << "# Economy of pocket-racer\n\n"
     << s.races << " seeded races (seed " << s.seed
     << ") per level, autopilot skill and player, played through the race scene. The buy-as-you-go player "
        "(`bought`) buys the next car as soon as its winnings pay for it; the fixed-car player (`fixed`) "
        "keeps car "
     << s.car << ". Each wins the levels in order, retrying each until won; a race costs its race time plus "
     << T::fixed(options_.flow_time, 0) << " s of menus and intro and a "
     << T::fixed(options_.interstitial_time, 0) << " s interstitial; a day is "
     << T::fixed(options_.minutes_per_day, 0)
     << " minutes of play. A day's extras: the wheel's free spin, and " << options_.ads_per_day
     << " rewarded ads on the shown offer that pays most per ad (" << T::fixed(extras_per_day_, 0)
     << " coins in all; see the offers below). A race's place is its crossing order.\n\n";
  md << "## Players\n\n"
     << "`coins_per_hour` is over the levels won in order, up to `stuck_at`, the first level the profile "
        "never "
        "won; after it the profile replays `replay`, the level won that pays best per hour.\n\n"
     << profiles_table().markdown() << "\n";
  if (!pictures[0].empty()) md << "![coins over play time](" << pictures[0] << ")\n\n";
  md << "## Cars\n\n"
     << cars_table().markdown() << "\n## Modes\n\n"
     << "Day of opening by racing (the previous kind's last level won), and with the rewarded mode "
        "unlocks.\n\n"
     << modes_table().markdown() << "\n## Races\n\n";
  if (!pictures[1].empty()) md << "![win rate per level and kind](" << pictures[1] << ")\n\n";
  md << "Per kind, level, skill and player, with 95% intervals: see `levels.csv`.\n\n"
     << "## The buy-as-you-go path\n\nThe car raced on each level, the mean races to its first win and the "
        "minutes played by then.\n\n"
     << path_table().markdown() << "\n## Reward wheel\n\n"
     << wheel_summary_table().markdown() << "\n"
     << wheel_table().markdown() << "\n";
  if (!pictures[2].empty()) md << "![the wheel's payout distribution](" << pictures[2] << ")\n\n";
  md << "## Rewarded offers\n\n" << offers_table().markdown();
  for (const std::string& p : problems) md << "\nNo picture: " << p << "\n";
  return md.str();
}

std::string BalanceReport::summary() const {
  std::ostringstream out;
  // Shared by all rows below. snprintf cuts a longer row to fit, so a very long car name costs the
  // end of its line.
  char line[320];
  const BalanceSettings& set = sweep_.settings;
  std::snprintf(line, sizeof line, "%-15s %-5s %-7s %6s %9s %8s %8s\n", "kind", "skill", "profile", "races",
                "win rate", "coins", "time s");
  out << line;
  const std::pair<Profile, const char*> profiles[] = {{Profile::bought_car, "bought"},
                                                      {Profile::fixed_car, "fixed"}};
  auto measured = [&](Profile p) { return p == Profile::fixed_car ? set.fixed_car : set.bought_car; };
  for (int kind : set.kinds)
    for (double skill : set.skills)
      for (const auto& [profile, name] : profiles) {
        if (!measured(profile)) continue;
        // Adds up raw counts over the levels, so the rate is weighted by races: 9 wins of 10 and
        // 10 of 30 give 0.475, not the 0.617 that averaging the two rates would. Only the four
        // fields summed here are valid; the places stay unfilled.
        LevelStats sum;
        for (int level : set.levels)
          if (const LevelStats* s = model_->stats(kind, level, skill, profile)) {
            sum.races += s->races;
            sum.wins += s->wins;
            sum.coins += s->coins;
            sum.time += s->time;
          }
        std::snprintf(line, sizeof line, "%-15s %-5s %-7s %6d %9s %8s %8s\n",
                      BalanceSettings::kind_name(kind), BalanceSettings::skill_text(skill).c_str(), name,
                      sum.races, T::fixed(sum.win_rate(), 3).c_str(),
                      T::fixed(sum.coins_per_race(), 1).c_str(), T::fixed(sum.mean_time(), 1).c_str());
        out << line;
      }
  out << "\n";
  const std::size_t planned = set.kinds.size() * set.levels.size();
  for (double skill : set.skills)
    for (const auto& [profile, name] : profiles) {
      // Without cars the whole line is dropped, as the code below reads cars_.back().
      if (!measured(profile) || cars_.empty()) continue;
      const auto points = model_->progression(skill, profile);
      // The hardest level on the way, by mean races to its first win. It shows a wall that the
      // total number of races would hide.
      double worst = 0.0;
      for (const ProgressPoint& p : points) worst = std::max(worst, p.races_here);
      const std::string levels = std::to_string(points.size() - 1) + " of " + std::to_string(planned) +
                                 " levels in " + T::fixed(points.back().races, 0) + " races (" +
                                 T::fixed(points.back().hours * 60.0, 0) + " min; at most " +
                                 T::fixed(worst, 1) + " races to a level's first win)";
      // Same goals as in curve_table(): the dearest car's price alone, or the price of all cars
      // together.
      const double price = profile == Profile::fixed_car ? cars_.back().price : cars_.back().spent;
      const Reach r = model_->reach_coins(skill, price, profile);
      // The day with extras is printed even when racing alone never gets there, because the daily
      // extras may still pay for the car.
      const std::string top =
          cars_.back().name + (profile == Profile::fixed_car ? " earned after " : " bought after ") +
          (r.hours ? T::fixed(*r.hours * 60.0, 0) + " min, day " + opt(r.day) : "never by racing") +
          ", day " + opt(r.day_with_extras) + " with the extras";
      std::snprintf(line, sizeof line, "skill %-5s %-7s %s; %s\n", BalanceSettings::skill_text(skill).c_str(),
                    name, levels.c_str(), top.c_str());
      out << line;
    }
  // Guarded like the ratios in wheel_summary_table(), so both places show "inf" when the first
  // kind has no paid win.
  const double won = first_kind_won_race();
  out << "wheel: " << T::fixed(spin_coins_, 1) << " coins per spin on average, "
      << (won > 0 ? T::fixed(spin_coins_ / won, 2) : "inf") << " won races of the first kind; a day's extras "
      << T::fixed(extras_per_day_, 0) << " coins (" << options_.ads_per_day << " rewarded ads)\n";
  return out.str();
}

}  // namespace runner
