#pragma once
// The ad controller's class table: every operation a scene button or script may call by name, and its
// fields as a script reads them (handles and views by their state).
#include "engine/class_info.h"

namespace game {

class AdsManagerBindings {
 public:
  static const engine::ClassInfo& table();
};

}  // namespace game
