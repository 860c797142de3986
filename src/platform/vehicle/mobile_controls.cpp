#include "platform/vehicle/mobile_controls.h"

namespace platform {

ControlScheme MobileControls::scheme = ControlScheme::SteeringWheel;
int MobileControls::switches = 0;

const engine::EnumInfo& enum_info(ControlScheme) {
  static const engine::EnumInfo info{"ControlScheme",
                                     {{"SteeringWheel", 0}, {"TouchButtons", 1}, {"Tilt", 2}}};
  return info;
}

void MobileControls::set_scheme(ControlScheme s) {
  scheme = s;
  ++switches;
}

void MobileControls::reset() {
  scheme = ControlScheme::SteeringWheel;
  switches = 0;
}

}  // namespace platform
