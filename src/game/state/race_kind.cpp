#include "game/state/race_kind.h"

#include <array>
#include <cstdint>

#include "game/ads/reward_kind.h"

namespace game {

namespace {

// The league alternates between the two long tracks: odd levels race the eighth, even ones the seventh.
int league_track(int level) {
  return level % 2 != 0 ? 7 : 6;
}

constexpr std::array<RaceKind, kRaceKindCount> kKinds{{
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
     .track_of = &league_track,
     .analytics = "",
     .card = "ChampionLeagueCard",
     .card_operation = "",
     .unlock_offer = -1,
     .card_covered = false,
     .levels_panel = "ChampionLeagueLevels",
     .level_operation = "loading"},
}};

constexpr bool in_order() {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (kKinds[i].index() != i) return false;
  return true;
}
static_assert(in_order(), "each race kind's row sits at its type's value");

}  // namespace

std::span<const RaceKind> race_kinds() {
  return kKinds;
}

const RaceKind* find_race_kind(RaceType type) {
  const auto value = static_cast<std::int64_t>(type);
  return value >= 0 && static_cast<std::size_t>(value) < kKinds.size()
             ? &kKinds[static_cast<std::size_t>(value)]
             : nullptr;
}

const RaceKind* find_race_kind(std::string_view name) {
  for (const RaceKind& kind : kKinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

}  // namespace game
