#include "game/state/pref_keys.h"

#include <array>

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

std::string mode_unlocked(int mode) {
  return std::string("M").append(std::to_string(mode)).append("_Unlocked");
}

namespace {
constexpr std::array<std::string_view, 4> kLevelPrefix = {"0Level", "1Level", "2Level", "3Level"};
constexpr std::array<std::string_view, 4> kCompletedPrefix = {"0LevelCompleted", "1LevelCompleted",
                                                              "2LevelCompleted", "3LevelCompleted"};
}  // namespace

std::optional<std::string_view> level_prefix(int race_kind) {
  if (race_kind < 0 || race_kind > 3) return std::nullopt;
  return kLevelPrefix[static_cast<std::size_t>(race_kind)];
}

std::optional<std::string_view> level_completed_prefix(int race_kind) {
  if (race_kind < 0 || race_kind > 3) return std::nullopt;
  return kCompletedPrefix[static_cast<std::size_t>(race_kind)];
}

}  // namespace game::keys
