/*
 * Builds the button's class description once, on first use, with its pressed flag.
 */
#include "platform/vehicle/nos_button.h"

namespace platform {

const engine::ClassInfo& NosButton::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<NosButton>("NosButton").field("pressed", &NosButton::pressed).build();
  return ci;
}

}  // namespace platform
