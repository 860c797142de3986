#pragma once
// `set CLASS.FIELD VALUE` and `set TARGET.FIELD VALUE`: a script stages a state by writing a component's
// field (numbers, true/false, text, enumeration names, objects and components by TARGET or none, vectors
// as X,Y or X,Y,Z) or an object's own state (position, eulerAngles, active, name, tag).
#include <string_view>

#include "runner/script/script_line.h"

namespace engine {
class Engine;
}

namespace runner {

class FieldWriter {
 public:
  // Throws ScriptError when the path names nothing writable or the value does not fit.
  static void write(engine::Engine& engine, std::string_view path, const Word& value);
};

}  // namespace runner
