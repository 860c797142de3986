#pragma once
// Every race kind in one table: what sets one kind apart from another, read by the race, the menu, the
// content readers and the balance sweep. A kind's row is its whole description; only rules that no
// field here expresses live in code of their own. A new kind is a row here (its value the row's place),
// its rows in the content files, and its own rules.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "engine/value.h"
#include "game/ads/reward_kind.h"

namespace game {

// A race kind's value: its row's place in the table below, stored in saves and shown to scripts by its
// row's name; also the mode digit that starts every level key. The kinds that rules of their own name.
enum class RaceType : std::int32_t { Race = 0, Time = 1, CheckPoint = 2, ChampionLeague = 3 };

const engine::EnumInfo& enum_info(RaceType);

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

namespace race_kind_rules {
// The league alternates between the two long tracks: odd levels race the eighth, even ones the seventh.
constexpr int league_track(int level) {
  return level % 2 != 0 ? 7 : 6;
}
}  // namespace race_kind_rules

inline constexpr RaceKind kRaceKinds[] = {
    {.type = RaceType::Race,
     .name = "Race",
     .countdown = CountdownRule::none,
     .countdown_seconds = 0.0f,
     .checkpoint_seconds = 0.0f,
     .finish = FinishRule::places,
     .track_of = nullptr,
     .analytics = "race",
     .card = "RaceCard",
     .card_operation = "Race",
     .unlock_offer = -1,
     .card_covered = false,
     .levels_panel = "RaceLevels",
     .level_operation = "SelectLevel_Play"},
    {.type = RaceType::Time,
     .name = "Time",
     .countdown = CountdownRule::track,
     .countdown_seconds = 0.0f,
     .checkpoint_seconds = 0.0f,
     .finish = FinishRule::places,
     .track_of = nullptr,
     .analytics = "time",
     .card = "TimeCard",
     .card_operation = "Time",
     .unlock_offer = reward_id(RewardKind::second_mode),
     .card_covered = false,
     .levels_panel = "TimeLevels",
     .level_operation = "SelectLevel_Play"},
    {.type = RaceType::CheckPoint,
     .name = "CheckPoint",
     .countdown = CountdownRule::none,
     .countdown_seconds = 0.0f,
     .checkpoint_seconds = 0.0f,
     .finish = FinishRule::checkpoints,
     .track_of = nullptr,
     .analytics = "",
     .card = "CheckPointCard",
     .card_operation = "CheckPoint",
     .unlock_offer = reward_id(RewardKind::third_mode),
     .card_covered = true,
     .levels_panel = "CheckPointLevels",
     .level_operation = "SelectLevel_Play"},
    // No card leads here: its panel opens only while the league is already the selection, and its
    // level buttons start the selection as it stands, after the loading wait.
    {.type = RaceType::ChampionLeague,
     .name = "ChampionLeague",
     .countdown = CountdownRule::fixed,
     .countdown_seconds = 20.0f,
     .checkpoint_seconds = 5.0f,
     .finish = FinishRule::checkpoints,
     .track_of = &race_kind_rules::league_track,
     .analytics = "",
     .card = "ChampionLeagueCard",
     .card_operation = "",
     .unlock_offer = -1,
     .card_covered = false,
     .levels_panel = "ChampionLeagueLevels",
     .level_operation = "loading"},
};

inline constexpr std::size_t kRaceKindCount = std::size(kRaceKinds);

// In race-kind order (the value of each type is its place); the first is open from the start.
std::span<const RaceKind> race_kinds();
// Null for a value or a name that is no race kind (scripts may stage any number as the selection).
const RaceKind* find_race_kind(RaceType type);
const RaceKind* find_race_kind(std::string_view name);

}  // namespace game
