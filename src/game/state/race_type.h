#pragma once
// The race kinds (their rows are in race_kind.h); the value is also the mode digit that starts every
// level key.
#include <cstdint>

#include "engine/value.h"

namespace game {

enum class RaceType : std::int32_t { Race = 0, Time = 1, CheckPoint = 2, ChampionLeague = 3 };

const engine::EnumInfo& enum_info(RaceType);

}  // namespace game
