/*
 * Keeps the chosen scheme and a count of settings in statics, which a hook registered at load puts
 * back to their defaults for each new run.
 */
#include "platform/vehicle/mobile_controls.h"

#include "engine/run_statics.h"

namespace platform {

ControlScheme MobileControls::scheme = ControlScheme::SteeringWheel;
int MobileControls::switches = 0;
namespace {
[[maybe_unused]] const bool kResetsEachRun = engine::RunStatics::on_new_run(&MobileControls::reset);
}  // namespace

const engine::EnumInfo& enum_info(ControlScheme) {
  static const engine::EnumInfo info{"ControlScheme",
                                     {{"SteeringWheel", 0}, {"TouchButtons", 1}, {"Tilt", 2}}};
  return info;
}

void MobileControls::set_scheme(ControlScheme s) {
  scheme = s;
  ++switches;
}

// Only values found in the enum table are cast: 1 sets TouchButtons through the other overload and
// counts, while 3 changes nothing.
bool MobileControls::set_scheme(std::int64_t number) {
  for (const auto& [name, value] : enum_info(ControlScheme{}).values) {
    if (value != number) continue;
    set_scheme(static_cast<ControlScheme>(value));
    return true;
  }
  return false;
}

void MobileControls::reset() {
  scheme = ControlScheme::SteeringWheel;
  switches = 0;
}

}  // namespace platform
