/*
 * Builds the component's class description once, on first use.
 */
#include "engine/screen_blocker.h"

namespace engine {

const ClassInfo& ScreenBlocker::info() {
  static const ClassInfo ci = ClassBuilder<ScreenBlocker>("ScreenBlocker").build();
  return ci;
}

}  // namespace engine
