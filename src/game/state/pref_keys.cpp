/*
 * Builds the preference keys that carry a car, mode or level number, as plain decimal text with no
 * padding.
 */
#include "game/state/pref_keys.h"

#include "game/state/race_kind.h"

namespace game::keys {

std::string car_owned(int car) {
  return "Car" + std::to_string(car);
}

std::string level_unlocked(int mode, int level) {
  return std::to_string(mode) + "Level" + std::to_string(level);
}

std::string level_completed(int mode, int level) {
  return std::to_string(mode) + "LevelCompleted" + std::to_string(level);
}

// Mode 3 gives "M3_Unlocked", which stays distinct from the separate key "M3".
std::string mode_unlocked(int mode) {
  return std::string("M").append(std::to_string(mode)).append("_Unlocked");
}

// Appending a level number gives the same key as level_unlocked: kind 2 and level 5 make
// "2Level5".
std::optional<std::string> level_prefix(int race_kind) {
  if (!find_race_kind(static_cast<RaceType>(race_kind))) return std::nullopt;
  return std::to_string(race_kind) + "Level";
}

std::optional<std::string> level_completed_prefix(int race_kind) {
  if (!find_race_kind(static_cast<RaceType>(race_kind))) return std::nullopt;
  return std::to_string(race_kind) + "LevelCompleted";
}

}  // namespace game::keys
