#pragma once
// Every race kind in one table: what sets one kind apart from another, read by the race, the menu, the
// content readers and the balance sweep. A kind's row is its whole description; only rules that no
// field here expresses live in code of their own.
#include <cstddef>
#include <span>
#include <string_view>

#include "game/state/race_type.h"

namespace game {

// What a race is timed by.
enum class CountdownRule {
  none,   // no clock: the race is won on the finish line
  track,  // the level's track sets the countdown (`time_limit` in tracks.json); running out loses
  fixed,  // every level starts with `countdown_seconds`; running out loses
};

// What a finish in the places needs to count as a win.
enum class FinishRule {
  places,       // crossing the line in the places wins
  checkpoints,  // the checkpoints are raced too, and the line wins only once every one is collected
};

struct RaceKind {
  RaceType type;
  std::string_view name;  // in content, scripts and the balance sweep's --kinds

  CountdownRule countdown;
  float countdown_seconds;   // for CountdownRule::fixed
  float checkpoint_seconds;  // added to the countdown at every checkpoint
  FinishRule finish;
  // The level's track, for kinds that race other tracks than the level's own; null: the level's own
  // (and the race logs the selection it was started with).
  int (*track_of)(int level);

  // Analytics events "<prefix>_level_start_no_N", "_fail_no_N" and "_complete_no_N"; empty: none.
  std::string_view analytics;

  // The menu: the mode card (its button's name and the level-selection operation it calls, empty when no
  // card leads to the kind), the reward kind that unlocks it on its card (negative: none), whether the
  // card starts under a cover, the panel of its level grid and what a level button there calls.
  std::string_view card;
  std::string_view card_operation;
  int unlock_offer;
  bool card_covered;
  std::string_view levels_panel;
  std::string_view level_operation;

  constexpr std::size_t index() const { return static_cast<std::size_t>(type); }
  constexpr bool timed() const { return countdown != CountdownRule::none; }
};

inline constexpr std::size_t kRaceKindCount = 4;

// In race-kind order (the value of each type is its place); the first is open from the start.
std::span<const RaceKind> race_kinds();
// Null for a value or a name that is no race kind (scripts may stage any number as the selection).
const RaceKind* find_race_kind(RaceType type);
const RaceKind* find_race_kind(std::string_view name);

}  // namespace game
