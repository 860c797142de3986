#pragma once
// The named sounds the sound player knows.
#include <cstdint>

#include "engine/value.h"

namespace game {

enum class Effects : std::int32_t {
  MainMenu = 0,
  GamePlay = 1,
  LevelComplete = 2,
  LevelFail = 3,
  Click = 4,
  Purchased = 5,
  Boost = 6,
  SelectMode = 7,
  NextCar = 8,
  Ok = 9,
  StartRace = 10,
  NextLevel = 11,
  Three = 12,
  Two = 13,
  One = 14,
  Go = 15,
  CarCollide = 16,
};

const engine::EnumInfo& enum_info(Effects);

}  // namespace game
