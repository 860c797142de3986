#pragma once
// The menus the main menu controller switches between.
#include <cstdint>

#include "engine/value.h"

namespace game {

enum class MenuType : std::int32_t { MainMenu = 0, LevelSelection = 1, CarSelection = 2, Settings = 3 };

const engine::EnumInfo& enum_info(MenuType);

}  // namespace game
