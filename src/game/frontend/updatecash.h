#pragma once
// A coin counter that shows "Cash" every frame.
#include "engine/component.h"
#include "engine/text.h"

namespace game {

class updatecash : public engine::Component {
 public:
  engine::Text* coins = nullptr;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void update() override;
};

}  // namespace game
