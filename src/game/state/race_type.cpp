/*
 * Describes the race kinds to the engine by copying names and values from the race kind table on
 * first use.
 */
#include "game/state/race_type.h"

#include "game/state/race_kind.h"

namespace game {

const engine::EnumInfo& enum_info(RaceType) {
  static const engine::EnumInfo info = [] {
    engine::EnumInfo e{"RaceType", {}};
    for (const RaceKind& kind : race_kinds())
      e.values.emplace_back(std::string(kind.name), static_cast<std::int64_t>(kind.type));
    return e;
  }();
  return info;
}

}  // namespace game
