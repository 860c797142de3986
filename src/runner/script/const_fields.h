#pragma once
// The race selection's fields by name, as `const`, `expect const` and `print const` use them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace runner {

class ConstFields {
 public:
  // The largest field a script may ask for: every opponent is a whole car, built and driven.
  static constexpr std::int64_t max_opponents = 99;

  static const std::vector<std::string>& names();
  // Throws ScriptError for an unknown field or a value of the wrong kind.
  static void set(std::string_view field, std::string_view value);
  static engine::Value get(std::string_view field);
};

}  // namespace runner
