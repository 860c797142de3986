#pragma once
// The kit's control-scheme switch for phones.
#include <cstdint>

#include "engine/value.h"

namespace platform {

enum class ControlScheme : std::int32_t { SteeringWheel = 0, TouchButtons = 1, Tilt = 2 };
const engine::EnumInfo& enum_info(ControlScheme);

class MobileControls {
 public:
  static ControlScheme scheme;
  static int switches;  // how many times the scheme was set this run
  static void set_scheme(ControlScheme s);
  // The scheme a settings button names by its number; false, and nothing set, for a number that names none.
  static bool set_scheme(std::int64_t number);
  static void reset();
};

}  // namespace platform
