#pragma once
// `let NAME = ...`: a value kept at one line and read at later ones as $NAME.
#include "runner/script/command_table.h"

namespace runner {

class ValueCommands {
 public:
  // let NAME = HEAD.FIELD | NUMBER | "TEXT" | SUM | pref KEY | const FIELD | count of log|event|ads ...
  static void let(Session& s, Args a);
};

}  // namespace runner
