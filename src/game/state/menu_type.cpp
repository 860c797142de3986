/*
 * Gives the main menu types the names and values used by the engine's enum description.
 */
#include "game/state/menu_type.h"

namespace game {

const engine::EnumInfo& enum_info(MenuType) {
  static const engine::EnumInfo info{
      "MenuType", {{"MainMenu", 0}, {"LevelSelection", 1}, {"CarSelection", 2}, {"Settings", 3}}};
  return info;
}

}  // namespace game
