#pragma once
// The kit's on-screen controls in a race: of its child groups, named after the schemes ("SteeringWheel",
// "TouchButtons", "Tilt"), the one of the chosen scheme shows; the others hide. Children with other names
// (the pedals every scheme shares) stay as they are.
#include "engine/component.h"
#include "platform/vehicle/mobile_controls.h"

namespace platform {

class MobileControlsView : public engine::Component {
 public:
  // The scheme whose group shows now.
  ControlScheme shown() const { return shown_; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override { show(MobileControls::scheme); }
  void update() override;

 private:
  void show(ControlScheme scheme);

  ControlScheme shown_ = ControlScheme::SteeringWheel;
};

}  // namespace platform
