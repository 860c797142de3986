#include "game/state/race_type.h"

namespace game {

const engine::EnumInfo& enum_info(RaceType) {
  static const engine::EnumInfo info{"RaceType",
                                     {{"Race", 0}, {"Time", 1}, {"CheckPoint", 2}, {"ChampionLeague", 3}}};
  return info;
}

}  // namespace game
