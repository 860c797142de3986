#pragma once
// The race selection carried from the menus into the race: process-wide, in memory only, never saved.
#include <cstdint>

#include "game/state/race_kind.h"

namespace game {

struct GameConstants {
  static RaceType raceType;          // rules of the race; also the mode digit of the level keys the race uses
  static std::int32_t currentMode;   // reward row and analytics names
  static std::int32_t currentLevel;  // zero-based level index within the mode
  static std::int32_t currentCar;    // index of the player's car
  static std::int32_t TotalAi_Cars;  // number of opponents; 0 until a mode has been chosen
  static bool freeCam;               // the menu camera is orbited by the player

  // Back to the values of a fresh process.
  static void reset();
};

}  // namespace game
