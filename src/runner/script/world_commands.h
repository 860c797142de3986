#pragma once
// Script commands for the outside world: platform settings and stored data as it would be on disk.
#include "runner/script/command_table.h"

namespace runner {

class WorldCommands {
 public:
  static void set(Session& s, Args a);
  static void pref(Session& s, Args a);
};

}  // namespace runner
