#include "game/scenes/application_run.h"

#include "game/audio/sound_manager.h"
#include "game/state/game_constants.h"

namespace game {

void ApplicationRun::begin() {
  GameConstants::reset();
  SoundManager::instance = nullptr;
}

}  // namespace game
