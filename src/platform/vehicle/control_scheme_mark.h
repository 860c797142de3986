#pragma once
// Marks a settings button of one control scheme while that scheme is the chosen one: its image turns
// green, and back to the panel's own colour when another is chosen.
#include "engine/component.h"
#include "platform/vehicle/mobile_controls.h"

namespace platform {

class ControlSchemeMark : public engine::Component {
 public:
  ControlScheme scheme = ControlScheme::SteeringWheel;
  bool chosen = false;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override { mark(); }
  void update() override { mark(); }

 private:
  void mark();
};

}  // namespace platform
