/*
 * Defines the shared race selection and registers reset to run on each new run, so values from an
 * earlier run in the same process do not carry over.
 */
#include "game/state/game_constants.h"

#include "engine/run_statics.h"

namespace game {

RaceType GameConstants::raceType = RaceType::Race;
std::int32_t GameConstants::currentMode = 0;
std::int32_t GameConstants::currentLevel = 0;
std::int32_t GameConstants::currentCar = 0;
std::int32_t GameConstants::TotalAi_Cars = 0;
bool GameConstants::freeCam = false;
namespace {
[[maybe_unused]] const bool kResetsEachRun = engine::RunStatics::on_new_run(&GameConstants::reset);
}  // namespace

// Repeats the initial values above; a new field needs both.
void GameConstants::reset() {
  raceType = RaceType::Race;
  currentMode = 0;
  currentLevel = 0;
  currentCar = 0;
  TotalAi_Cars = 0;
  freeCam = false;
}

}  // namespace game
