/*
 * Builds the class description that publishes a mask's enabled state and graphic flag by name,
 * once, on first use.
 */
#include "engine/mask.h"

namespace engine {

const ClassInfo& Mask::info() {
  static const ClassInfo ci = ClassBuilder<Mask>("Mask")
                                  .field("enabled", [](const Mask& m) { return m.enabled(); })
                                  .field("show_mask_graphic", &Mask::show_mask_graphic)
                                  .build();
  return ci;
}

}  // namespace engine
