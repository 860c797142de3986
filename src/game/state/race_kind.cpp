/*
 * Looks up rows of the race kind table by value or by name and describes the kinds to the engine
 * from the same rows. Lookup by value indexes the table directly, so it depends on the row order
 * checked at compile time.
 */
#include "game/state/race_kind.h"

#include <cstdint>
#include <string>

namespace game {

namespace {

constexpr bool in_order() {
  for (std::size_t i = 0; i < kRaceKindCount; ++i)
    if (kRaceKinds[i].index() != i) return false;
  return true;
}
// A row inserted out of place stops the build here; otherwise find_race_kind would return another
// kind's row.
static_assert(in_order(), "each race kind's row sits at its type's value");

}  // namespace

const engine::EnumInfo& enum_info(RaceType) {
  static const engine::EnumInfo info = [] {
    engine::EnumInfo e{"RaceType", {}};
    for (const RaceKind& kind : race_kinds())
      e.values.emplace_back(std::string(kind.name), static_cast<std::int64_t>(kind.type));
    return e;
  }();
  return info;
}

std::span<const RaceKind> race_kinds() {
  return kRaceKinds;
}

const RaceKind* find_race_kind(RaceType type) {
  // The signed value is tested for below zero before the cast to size_t, which would turn -1 into
  // a huge index.
  const auto value = static_cast<std::int64_t>(type);
  return value >= 0 && static_cast<std::size_t>(value) < kRaceKindCount
             ? &kRaceKinds[static_cast<std::size_t>(value)]
             : nullptr;
}

const RaceKind* find_race_kind(std::string_view name) {
  for (const RaceKind& kind : kRaceKinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

}  // namespace game
