/*
 * Writes a race selection and the autopilot command into a new run, then reads the GameManager's
 * flags to tell how far the race is.
 */
#include "runner/run/race_start.h"

#include "game/race/game_manager.h"
#include "game/state/game_constants.h"
#include "platform/vehicle/player_driver.h"

namespace runner {

engine::Engine& RaceStart::launch(AppHost& host) const {
  // The callback runs within this call, after the run's statics begin anew and before the scene
  // loads, so capturing this is enough.
  return host.launch("GamePlay", [this](engine::Engine&) {
    game::GameConstants::raceType = kind;
    game::GameConstants::currentMode = mode;
    game::GameConstants::currentLevel = level;
    game::GameConstants::currentCar = car;
    game::GameConstants::TotalAi_Cars = opponents;
    platform::PlayerDriver::command = {.mode = platform::DriveMode::autopilot, .skill = autopilot_skill};
  });
}

bool RaceStart::started() {
  return game::GameManager::instance && game::GameManager::instance->isGameStarted;
}

bool RaceStart::run_until_started(engine::Engine& run, std::uint64_t max_frames) {
  // The state is checked before each frame, so a limit of 0 runs none.
  for (std::uint64_t i = 0; i < max_frames && !started(); ++i) run.run_frame();
  return started();
}

bool RaceStart::over() {
  const game::GameManager* gm = game::GameManager::instance;
  return gm && (gm->isGameOver || gm->levelFail);
}

}  // namespace runner
