/*
 * Binds the options of `racer balance` to members, turns them into BalanceSettings, and runs one
 * of four modes: a fit, a merge, one share of a sweep, or a whole sweep. Whole sweeps and fits
 * start this same executable again as parallel jobs through play_jobs(), which hands their merged
 * races back. Each mode writes into the staging folder of a BalanceOutput and commits it after its
 * last file. Failures travel as exceptions to run(), which prints them and returns 2.
 */
#include "runner/balance/balance_command.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "game/content/content.h"
#include "runner/balance/balance_fit.h"
#include "runner/balance/balance_jobs.h"
#include "runner/balance/balance_merge.h"
#include "runner/balance/balance_output.h"
#include "runner/balance/balance_path.h"
#include "runner/balance/balance_progress.h"
#include "runner/balance/balance_report.h"
#include "runner/balance/balance_sweep.h"
#include "runner/run/option_checks.h"

namespace runner {

namespace fs = std::filesystem;

// CLI11 keeps references to the members bound here and writes to them while parsing, so the object
// has to stay at its address until the command line has been parsed. Values given here or in the
// header serve as the defaults of options the user leaves out.
BalanceCommand::BalanceCommand(CLI::App& app) {
  cmd_ = app.add_subcommand(
      "balance",
      "plays every level of every race kind with the autopilot over seeded races, in parallel "
      "jobs, and writes the economy report (CSV tables, gnuplot pictures, report.md)");
  settings_.content = RACER_DEFAULT_CONTENT;
  cmd_->add_option("--races", settings_.races, "seeded races per level and skill")
      ->capture_default_str()
      ->check(CLI::Range(1, BalanceSettings::kMaxRaces));
  cmd_->add_option("--skills", settings_.skills, "autopilot skills, one player profile each")
      ->delimiter(',')
      ->capture_default_str()
      ->check(OptionChecks::finite())
      ->check(CLI::Range(0.0, 1.0));
  // Built before parsing, while kind_names_ still holds its default of all kinds. Afterwards it
  // holds just the kinds the user chose.
  std::string every_kind;
  for (const std::string& name : kind_names_) every_kind += (every_kind.empty() ? "" : ",") + name;
  cmd_->add_option("--kinds", kind_names_, "race kinds to play (" + every_kind + ")")
      ->delimiter(',')
      ->check(CLI::IsMember(BalanceSettings::all_kind_names()));
  cmd_->add_option("--levels", settings_.levels, "level numbers to play, from 0")
      ->delimiter(',')
      ->check(CLI::Range(0, BalanceSettings::kLevels - 1));
  cmd_->add_option("--car", settings_.car, "the player's car")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  cmd_->add_option("--seed", settings_.seed, "base seed; the report is the same for the same seed")
      ->capture_default_str()
      ->check(OptionChecks::seed());
  // jobs_ keeps 0 when the option is absent, and the check refuses 0 from the user, so play_jobs()
  // can read 0 as "use the number of cores".
  cmd_->add_option("--jobs", jobs_, "parallel racer processes (default: the number of cores)")
      ->check(CLI::PositiveNumber);
  cmd_->add_option("--out", out_, "the report folder")->capture_default_str();
  cmd_->add_option("--content", settings_.content,
                   "the content folder (default: the one built with the game)");
  cmd_->add_option("--flow-time", economy_.flow_time, "seconds of menus, loading and intro per race")
      ->capture_default_str()
      ->check(OptionChecks::finite())
      ->check(CLI::NonNegativeNumber);
  cmd_->add_option("--interstitial-time", economy_.interstitial_time,
                   "seconds of the interstitial shown at every race end")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  cmd_->add_option("--minutes-per-day", economy_.minutes_per_day, "minutes of play per day")
      ->capture_default_str()
      ->check(OptionChecks::finite())
      ->check(CLI::PositiveNumber);
  cmd_->add_option("--ads-per-day", economy_.ads_per_day, "rewarded ads a player watches per day")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  cmd_->add_option("--profiles", profiles_,
                   "players to measure: bought (buys each car as soon as it can), fixed (keeps --car)")
      ->delimiter(',')
      ->capture_default_str()
      ->check(CLI::IsMember({"bought", "fixed"}));
  cmd_->add_option("--targets", targets_,
                   "win-rate targets to hold the sweep's buy-as-you-go levels to: writes targets.csv and "
                   "fails (exit 1) when a level falls below its target by more than the tolerance")
      ->check(CLI::ExistingFile);
  cmd_->add_option("--fit", fit_,
                   "search each level's opponent skill for the win-rate targets in this file; writes "
                   "--out/content, --out/fit.csv and --out/fit.md")
      ->check(CLI::ExistingFile);
  cmd_->add_option("--part", part_,
                   "play only share K of N of the sweep into --out (for spreading a sweep over machines)");
  cmd_->add_option("--merge", merge_,
                   "report on the races of these part (or whole-run) folders instead of playing")
      ->check(CLI::ExistingDirectory);
  // The empty group name keeps this option out of the help text.
  cmd_->add_flag("--progress-lines", progress_lines_, "print a line per race played (used by the jobs)")
      ->group("");
}

// Writes the settings back as the command line that a job parses into the same sweep. The content
// fingerprint and the path cars are left out because each job's run() works them out from
// --content. The economy options stay behind too, since only the report uses them. A new setting
// that changes how races are played has to be added here, or the jobs will play with its default.
std::vector<std::string> BalanceCommand::forwarded_options(const BalanceSettings& settings) {
  std::vector<std::string> a = {"balance",
                                "--races",
                                std::to_string(settings.races),
                                "--seed",
                                std::to_string(settings.seed),
                                "--car",
                                std::to_string(settings.car),
                                "--content",
                                settings.content};
  // Joins the items with commas, the delimiter these options split on: levels 0, 3 and 7 become
  // the two arguments `--levels` and `0,3,7`.
  auto list = [&](const char* name, const auto& items, auto text) {
    std::string joined;
    for (const auto& i : items) joined += (joined.empty() ? "" : ",") + text(i);
    a.insert(a.end(), {name, joined});
  };
  list("--skills", settings.skills, [](double s) { return BalanceSettings::skill_text(s); });
  list("--kinds", settings.kinds, [](int k) { return std::string(BalanceSettings::kind_name(k)); });
  list("--levels", settings.levels, [](int l) { return std::to_string(l); });
  // Taken from the flags in `settings`, not from profiles_, because a fit plays with settings of
  // its own: BalanceFit turns fixed_car off, so its jobs must get "bought" alone, whatever the
  // user passed.
  std::vector<std::string> profiles;
  if (settings.bought_car) profiles.push_back("bought");
  if (settings.fixed_car) profiles.push_back("fixed");
  list("--profiles", profiles, [](const std::string& p) { return p; });
  return a;
}

int BalanceCommand::run() {
  try {
    settings_.kinds.clear();
    for (const std::string& name : kind_names_)
      settings_.kinds.push_back(BalanceSettings::kind_from_name(name));
    // Jobs receive this path as an argument and the fingerprint is taken from it, so it is made
    // absolute first and no longer depends on a working folder.
    settings_.content = fs::absolute(settings_.content).string();
    settings_.content_fingerprint = BalanceSettings::fingerprint(settings_.content);
    settings_.bought_car = std::find(profiles_.begin(), profiles_.end(), "bought") != profiles_.end();
    settings_.fixed_car = std::find(profiles_.begin(), profiles_.end(), "fixed") != profiles_.end();
    // A merge takes its sweep settings from the part folders, so the options that describe a sweep
    // are neither completed nor checked for it.
    if (merge_.empty()) {
      const game::Content content = game::Content::load(settings_.content);
      // Kept in the content's car order, so that a position in `prices` is also a car number.
      std::vector<std::int32_t> prices;
      for (const auto& car : content.player_cars()) prices.push_back(car.price);
      settings_.path_cars = BalancePath::cars(prices, content.rewards());
      check_sweep();
    }
    // The first mode whose option is set wins, in this order; with none of them set the whole
    // sweep is played.
    if (!fit_.empty()) return fit();
    if (!merge_.empty()) return merge();
    if (!part_.empty()) return play_part();
    return sweep();
  } catch (const std::exception& e) {
    std::cerr << "racer balance: " << e.what() << "\n";
    return 2;
  }
}

void BalanceCommand::check_sweep() const {
  try {
    // The text of the exception is expected to begin with an option's name, so that the added
    // dashes make it read as the option the user typed. Exceptions of other types pass through
    // unchanged.
    settings_.check();
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("--") + e.what());
  }
  const std::size_t cars = game::Content::load(settings_.content).player_cars().size();
  // Cars are numbered from 0, so with 5 cars the highest number accepted is 4. The cast would turn
  // a negative number into a huge one, which is refused as well.
  if (static_cast<std::size_t>(settings_.car) >= cars)
    throw std::invalid_argument("--car " + std::to_string(settings_.car) + ": the content has " +
                                std::to_string(cars) + " cars, numbered from 0");
}

int BalanceCommand::play_part() {
  std::size_t k = 0, n = 0;
  char slash = 0;
  std::istringstream in(part_);
  // Reading the last number must run into the end of the text, which sets eof. "3/8" passes;
  // "3/8x" and "3/8 " stop before the end and are refused, as is "3-8" for its separator.
  if (!(in >> k >> slash >> n) || slash != '/' || !in.eof())
    throw std::invalid_argument("--part takes K/N, for example 3/8; got \"" + part_ + "\"");
  const BalanceSweep sweep(settings_);
  const std::vector<RacePlan> races = sweep.part(k, n);
  BalanceOutput output(out_);  // a folder we cannot write is found before the races are played
  std::vector<RaceOutcome> outcomes;
  {
    // The inner block ends the bar's life before the files are written and the closing line is
    // printed.
    BalanceProgress bar(races.size(), !progress_lines_);
    for (const RacePlan& race : races) {
      outcomes.push_back(sweep.play(race));
      bar.advance();
      // std::endl flushes after each race. Output to a pipe is otherwise held back in a buffer,
      // and whoever reads these lines would see progress arrive in late bursts.
      if (progress_lines_) std::cout << race.index << std::endl;
    }
  }
  BalanceMerge::write(output.staging(), settings_, outcomes, k, n);
  output.commit();
  // With --progress-lines, stdout carries race indices and nothing else, so the summary is left
  // out.
  if (!progress_lines_)
    std::cout << "part " << k << "/" << n << ": " << outcomes.size() << " races in " << out_ << "\n";
  return 0;
}

BalanceMerge::Merged BalanceCommand::play_jobs(const BalanceSettings& settings, const std::string& dir,
                                               bool progress) const {
  const std::size_t total = settings.total();
  // hardware_concurrency() may return 0 when the number of cores is unknown; that counts as one
  // core.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // No more jobs than races, and at least one: 16 cores with 6 races give 6 jobs, and an empty
  // sweep still gives 1.
  const std::size_t jobs = std::min<std::size_t>(jobs_ ? jobs_ : cores, std::max<std::size_t>(total, 1));
  // The jobs' part folders live in `dir`, a temporary folder, only while they are played.
  const fs::path parts = fs::path(dir) / "parts";
  // On Linux this link names the running executable, so the jobs run the same program however it
  // was started and whatever PATH holds.
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  const std::vector<std::string> dirs =
      BalanceJobs::run(exe, forwarded_options(settings), jobs, parts.string(), total, progress);
  // The parts must be read before they are deleted. They also have to be gone before the caller
  // commits: sweep() passes its staging folder as `dir`, and leftover parts would end up in the
  // report folder.
  BalanceMerge::Merged merged = BalanceMerge::merge(dirs);
  fs::remove_all(parts);
  return merged;
}

int BalanceCommand::sweep() {
  // Loaded before any race is played, so that an unreadable targets file fails at once and not
  // after a long sweep.
  const std::optional<BalanceTargets> targets =
      targets_.empty() ? std::nullopt : std::optional(BalanceTargets::load(targets_));
  BalanceOutput output(out_);
  BalanceMerge::Merged merged = play_jobs(settings_, output.staging(), true);
  // Share 1 of 1 marks a whole run, written in the same form as a part, so --merge can take this
  // folder later. It has to come before the next statement, which moves `merged` away.
  BalanceMerge::write(output.staging(), merged.settings, merged.outcomes, 1, 1);
  const BalanceReport report(std::move(merged), economy_, settings_.content);
  // The check first: the win-rate picture draws the targets it finds beside the rates.
  std::vector<std::string> below;
  if (targets) below = report.check(*targets, output.staging());
  std::string summary = report.write(output.staging());
  // Committed before the exit code is decided: a sweep that falls below its targets still leaves
  // its full report behind.
  output.commit();
  std::cout << summary;
  for (const std::string& b : below) std::cout << "below target: " << b << "\n";
  if (targets && below.empty()) std::cout << "every level within its target's tolerance\n";
  // `below` stays empty without --targets, so a plain sweep returns 0.
  return below.empty() ? 0 : 1;
}

int BalanceCommand::fit() {
  const BalanceTargets targets = BalanceTargets::load(fit_);
  BalanceOutput output(out_);
  const fs::path out = output.staging();
  // Lies inside the staging folder and holds each step's content and job parts; it is removed
  // below, before the commit, so that the result carries none of them.
  const fs::path work = out / "fit-steps";
  BalanceFit fit(targets, settings_, work.string());
  int step = 0;
  // BalanceFit calls this once per bisection step, and once more if some level never met its
  // targets. The settings arrive with the original content path, so the path and the fingerprint
  // are both replaced by those of the step's own copy, whose opponents differ.
  const auto skills = fit.run([&](const BalanceSettings& s, const std::string& content) {
    BalanceSettings played = s;
    played.content = fs::absolute(content).string();
    played.content_fingerprint = BalanceSettings::fingerprint(played.content);
    std::cout << "step " << ++step << ": " << played.total() << " races" << std::endl;
    return play_jobs(played, work.string(), true);
  });
  // Starts again from the original content, not from a step's copy, because the skills found for
  // different levels may come from different steps.
  BalanceFit::write_content(settings_.content, (out / "content").string(), skills, settings_.path_cars);
  fs::remove_all(work);
  fit.table().write((out / "fit.csv").string());
  std::ofstream md(out / "fit.md", std::ios::trunc);
  md << "# Opponents fitted to " << fs::path(fit_).filename().string() << "\n\n"
     << targets.races << " seeded races (seed " << targets.seed << ") per level and skill each step, "
     << targets.steps << " bisection steps over opponent skills " << BalanceTable::fixed(targets.low, 2)
     << " to " << BalanceTable::fixed(targets.high, 2)
     << "; the buy-as-you-go player races each level with the car it has there.\n\n"
     << fit.table().markdown();
  const auto misses = fit.misses();
  md << "\n"
     << (misses.empty() ? "Every target is met.\n" : "Targets missed even by the weakest opponents:\n");
  for (const std::string& m : misses) md << "- " << m << "\n";
  // Closing flushes what is still buffered, so a write that fails at the very end, on a full disk
  // for example, shows up in the check that follows.
  md.close();
  if (!md) throw std::runtime_error("cannot write \"" + (out / "fit.md").string() + "\"");
  output.commit();
  std::cout << "opponents written to " << (fs::path(out_) / "content" / "opponents.json").string() << "; "
            << (misses.empty() ? std::string("every target met")
                               : std::to_string(misses.size()) + " targets missed")
            << " (" << (fs::path(out_) / "fit.md").string() << ")\n";
  // Missed targets are listed in fit.md and counted in the message but still give 0, unlike a
  // sweep with --targets, which returns 1 for levels below theirs.
  return 0;
}

int BalanceCommand::merge() {
  BalanceMerge::Merged merged = BalanceMerge::merge(merge_);
  BalanceOutput output(out_);
  BalanceMerge::write(output.staging(), merged.settings, merged.outcomes, 1, 1);
  // The races come from the folders, while the economy options and the content folder are those of
  // this call. The same races can thus be reported again under another --minutes-per-day without
  // being played again.
  const std::string summary =
      BalanceReport(std::move(merged), economy_, settings_.content).write(output.staging());
  output.commit();
  std::cout << summary;
  return 0;
}

}  // namespace runner
