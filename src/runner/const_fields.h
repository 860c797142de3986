#pragma once
// The race selection's fields by name, as `const`, `expect const` and `print const` use them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace runner {

class ConstFields {
 public:
  static const std::vector<std::string>& names();
  // Throws ScriptError for an unknown field or a value of the wrong kind.
  static void set(std::string_view field, std::string_view value);
  static engine::Value get(std::string_view field);
};

}  // namespace runner
