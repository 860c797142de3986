#pragma once
// Script commands that act as the scene would: race-selection values, bound operations and contacts.
#include "runner/script/command_table.h"

namespace runner {

class SceneCommands {
 public:
  static void constant(Session& s, Args a);
  static void call(Session& s, Args a);
  static void contact(Session& s, Args a);
};

}  // namespace runner
