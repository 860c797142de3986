#pragma once
// Placement component: a fresh adaptive banner when its screen starts.
#include "engine/component.h"

namespace game {

class topadap : public engine::Component {
 public:
  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
};

}  // namespace game
