#pragma once
// Hides its object once the object's animation has ended, checking every 0.1 s of game time from each
// enable on. Without a playing animation the object hides as soon as it is enabled.
#include "engine/animation.h"
#include "engine/component.h"

namespace game {

class DisableScript : public engine::Component {
 public:
  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;

 private:
  engine::Task hide_when_done();

  engine::Animation* anim = nullptr;
};

}  // namespace game
