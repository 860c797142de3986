/*
 * Compares the button's own scheme with the shared MobileControls::scheme on enabling and again in
 * every update, so no button needs telling when another is chosen.
 */
#include "platform/vehicle/control_scheme_mark.h"

#include "engine/image.h"
#include "engine/scene_object.h"

namespace platform {

namespace {
constexpr engine::Color kChosen{0.18f, 0.8f, 0.44f, 1.0f};
}  // namespace

void ControlSchemeMark::mark() {
  // Recomputed on every call, so a value written to `chosen` from outside lasts only until the
  // next one.
  chosen = MobileControls::scheme == scheme;
  // White is the image's own look: the painter draws the panel's button colour.
  if (auto* image = game_object().get_component<engine::Image>())
    image->color = chosen ? kChosen : engine::Color::white;
}

const engine::ClassInfo& ControlSchemeMark::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<ControlSchemeMark>("ControlSchemeMark")
                                          .field("scheme", &ControlSchemeMark::scheme)
                                          .field("chosen", &ControlSchemeMark::chosen)
                                          .build();
  return ci;
}

}  // namespace platform
