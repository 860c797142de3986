#pragma once
// Script commands that act as the player: taps, typing, drags and the car's controls.
#include "runner/script/command_table.h"

namespace runner {

class PlayerCommands {
 public:
  static void tap(Session& s, Args a);
  static void type(Session& s, Args a);
  static void drag(Session& s, Args a);
  static void touch(Session& s, Args a);
  static void drive(Session& s, Args a);
};

}  // namespace runner
