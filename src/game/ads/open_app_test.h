#pragma once
// A scene marker with no behaviour.
#include "engine/component.h"

namespace game {

class OpenAPPTest : public engine::Component {
 public:
  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }
};

}  // namespace game
