/*
 * Turns the settings into a numbered list of races, cuts that list into shares and plays single
 * races from it. plan() fixes the order and gives each race its seed through race_seed(), and
 * part() slices that same list, so separate processes agree on who plays what without talking to
 * each other. play() builds a new host for its race, runs frames until the race is over or out of
 * time, then reads the result from the game manager and the store.
 */
#include "runner/balance/balance_sweep.h"

#include <algorithm>
#include <stdexcept>

#include "game/race/finish_script.h"
#include "game/race/game_manager.h"
#include "game/race/level_manager.h"
#include "game/race/player_script.h"
#include "runner/run/app_host.h"
#include "runner/run/race_start.h"

namespace runner {

namespace {
// One SplitMix64 step. Adding the constant first keeps 0 from mapping to 0, and the shifts and
// products spread neighbouring inputs far apart.
std::uint64_t splitmix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}
}  // namespace

// Each value is mixed in before the next is added, so kind 1, level 2 and kind 2, level 1 do not
// cancel out as in a plain xor. The car is no input either, so both cars of a level meet the same
// seeds. The modulo means two races can share a seed; it does not identify a race.
std::uint64_t BalanceSweep::race_seed(std::uint64_t seed, int kind, int level, int race) {
  std::uint64_t h = splitmix(seed);
  for (std::uint64_t v : {std::uint64_t(kind), std::uint64_t(level), std::uint64_t(race)})
    h = splitmix(h ^ v);
  return h % 1000000000ull;  // small enough to read in a log and pass to --seed
}

std::vector<RacePlan> BalanceSweep::plan() const {
  std::vector<RacePlan> races;
  races.reserve(settings_.total());
  // The nesting order is part of the contract: it decides each race's index and which share it
  // falls in. `races.size()` is read before the push, so the index equals the position.
  for (int kind : settings_.kinds)
    for (int level : settings_.levels)
      for (double skill : settings_.skills)
        for (int car : settings_.cars_at(kind, level))
          for (int r = 0; r < settings_.races; ++r)
            races.push_back(
                {races.size(), kind, level, skill, car, r, race_seed(settings_.seed, kind, level, r)});
  return races;
}

std::vector<RacePlan> BalanceSweep::part(std::size_t part, std::size_t parts) const {
  // Shares count from 1, so 0 must be refused before `part - 1` wraps around.
  if (parts == 0 || part == 0 || part > parts)
    throw std::invalid_argument("--part K/N needs 1 <= K <= N, got " + std::to_string(part) + "/" +
                                std::to_string(parts));
  std::vector<RacePlan> all = plan();
  // Each share ends where the next begins, so none overlap and no race is lost. Ten races in three
  // parts split at 0, 3, 6 and 10, giving 3, 3 and 4. With more parts than races some shares are
  // empty.
  const std::size_t first = all.size() * (part - 1) / parts;
  const std::size_t last = all.size() * part / parts;
  return {all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(last)};
}

int BalanceSweep::crossing_place(const game::GameManager& gm) {
  const engine::SceneObject* player = gm.playerCar_inScene;
  const game::FinishScript* finish = nullptr;
  if (gm.levelManager && gm.temp_Level >= 0 &&
      static_cast<std::size_t>(gm.temp_Level) < gm.levelManager->level.size())
    finish = gm.levelManager->level[static_cast<std::size_t>(gm.temp_Level)]
                 ->get_component_in_children<game::FinishScript>(true);
  // Without a finish or a player car there are no crossings to look up, so the game's own rank is
  // used.
  if (!finish || !player) return gm.playerRank;
  const auto& crossed = finish->crossings();
  const auto at = std::find(crossed.begin(), crossed.end(), player);
  if (at != crossed.end()) return static_cast<int>(at - crossed.begin()) + 1;
  const auto* me = player->get_component<game::PlayerScript>();
  int ahead = 0;
  // Only cars that have not crossed are compared here, a lower `position` being further ahead.
  // With two cars across the line and one uncrossed car ahead, the player is placed 2 + 1 + 1 = 4.
  for (const engine::SceneObject* car : gm.allCarsInScene) {
    if (car == player || std::find(crossed.begin(), crossed.end(), car) != crossed.end()) continue;
    const auto* other = car->get_component<game::PlayerScript>();
    if (me && other && other->position < me->position) ++ahead;
  }
  return static_cast<int>(crossed.size()) + 1 + ahead;
}

RaceOutcome BalanceSweep::play(const RacePlan& race) const {
  RunnerOptions options = RunnerOptions::in_memory(race.seed);
  options.content = settings_.content;
  engine::Log log;
  AppHost host(options, log);
  // The selection the mode screen and the level button write before they load the race scene.
  const RaceStart start{.kind = static_cast<game::RaceType>(race.kind),
                        .mode = race.kind,
                        .level = race.level,
                        .car = race.car,
                        .opponents = 4,
                        .autopilot_skill = static_cast<float>(race.skill)};
  engine::Engine& run = start.launch(host);

  // The limit is counted in frames, not wall-clock time, so a slow machine gets the same race: at
  // 60 frames per second it would be 54000 frames.
  const auto limit = static_cast<std::uint64_t>(kRaceTimeLimit * host.fps());
  for (std::uint64_t frame = 0; frame < limit && !RaceStart::over(); ++frame) run.run_frame();

  RaceOutcome out{.plan = race};
  const game::GameManager* gm = game::GameManager::instance;
  if (!gm) throw std::runtime_error("the race scene has no race controller");
  // A race cut off by the limit with isGameOver still unset counts as not completed.
  out.completed = gm->isGameOver && !gm->levelFail;
  out.race_time = gm->_t;
  // Read before Reward() below changes the same entry. No starting balance is subtracted, so this
  // is the race's pay only if the run began with no cash.
  out.coins = host.store().get_int("Cash");
  out.place = crossing_place(*gm);
  // The other choice of the result panel, as a tap on it would take it.
  out.coins_2x = out.coins;
  if (out.completed && gm->reward_2X_Btn && gm->reward_2X_Btn->interactable) {
    game::GameManager::instance->Reward();
    out.coins_2x = host.store().get_int("Cash");
  }
  return out;
}

}  // namespace runner
