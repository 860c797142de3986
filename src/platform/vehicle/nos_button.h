#pragma once
// The on-screen NOS button; the player's car holds it pressed while its NOS is active.
#include "engine/component.h"

namespace platform {

class NosButton : public engine::Component {
 public:
  bool pressed = false;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }
};

}  // namespace platform
