#pragma once
// One checkpoint gate; collected when the player's car enters it while it is visible.
#include <cstdint>

#include "engine/component.h"

namespace game {

class CheckPoint : public engine::Component {
 public:
  std::int32_t indx = 0;  // position in its set, assigned at run time

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace game
