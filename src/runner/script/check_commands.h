#pragma once
// Script commands that look at the run: expectations, the mark that starts their window, and print.
#include "runner/script/command_table.h"

namespace runner {

class CheckCommands {
 public:
  static void expect(Session& s, Args a);
  static void mark(Session& s, Args a);
  static void print(Session& s, Args a);
};

}  // namespace runner
