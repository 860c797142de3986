#pragma once
// Marks a modal panel: while its object is active, a tap anywhere on the screen stops at the panel
// unless one of the panel's own targets takes it, as the full-screen dim behind a dialog does. Nothing
// drawn before the panel can be pressed.
#include "engine/component.h"

namespace engine {

class ScreenBlocker : public Component {
 public:
  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }
};

}  // namespace engine
