#pragma once
// Script commands for the application and time: runs, frames, waits, the foreground and the wall clock.
#include "runner/script/command_table.h"

namespace runner {

class AppCommands {
 public:
  static void launch(Session& s, Args a);
  static void restart(Session& s, Args a);
  static void kill(Session& s, Args a);
  static void load(Session& s, Args a);
  static void frames(Session& s, Args a);
  static void wait(Session& s, Args a);
  static void until(Session& s, Args a);
  static void background(Session& s, Args a);
  static void foreground(Session& s, Args a);
  static void clock(Session& s, Args a);
};

}  // namespace runner
