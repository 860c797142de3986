/*
 * Supplies the name and number pairs of the Effects enumeration to the engine's value layer. The
 * table is built on the first call and the same object is returned from then on. The parameter has
 * no name because only its type matters: it selects this overload.
 */
#include "game/audio/effects.h"

namespace game {

const engine::EnumInfo& enum_info(Effects) {
  // The pairs repeat the enumerators of effects.h by hand, so an added or renumbered effect must
  // be changed in both places.
  static const engine::EnumInfo info{"Effects",
                                     {{"MainMenu", 0},
                                      {"GamePlay", 1},
                                      {"LevelComplete", 2},
                                      {"LevelFail", 3},
                                      {"Click", 4},
                                      {"Purchased", 5},
                                      {"Boost", 6},
                                      {"SelectMode", 7},
                                      {"NextCar", 8},
                                      {"Ok", 9},
                                      {"StartRace", 10},
                                      {"NextLevel", 11},
                                      {"Three", 12},
                                      {"Two", 13},
                                      {"One", 14},
                                      {"Go", 15},
                                      {"CarCollide", 16}}};
  return info;
}

}  // namespace game
