/*
 * Builds the class description once, on first use, publishing the tracks as "level".
 */
#include "game/race/level_manager.h"

namespace game {

const engine::ClassInfo& LevelManager::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<LevelManager>("LevelManager").field("level", &LevelManager::level).build();
  return ci;
}

}  // namespace game
