/*
 * Polls the chosen scheme on each update and switches the child groups only when it differs from
 * the one last shown.
 */
#include "platform/vehicle/mobile_controls_view.h"

#include "engine/scene_object.h"

namespace platform {

void MobileControlsView::update() {
  if (MobileControls::scheme != shown_) show(MobileControls::scheme);
}

void MobileControlsView::show(ControlScheme scheme) {
  // Stored even when no child matches, so update() does not walk the children again until the
  // scheme changes.
  shown_ = scheme;
  const engine::EnumInfo& names = enum_info(scheme);
  for (const auto& child : game_object().children()) {
    for (const auto& [name, value] : names.values)
      if (child->name() == name) child->set_active(value == static_cast<std::int64_t>(scheme));
  }
}

const engine::ClassInfo& MobileControlsView::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<MobileControlsView>("MobileControlsView")
          .field("shown", [](const MobileControlsView& v) { return v.shown(); })
          .build();
  return ci;
}

}  // namespace platform
