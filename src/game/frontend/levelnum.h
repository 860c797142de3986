#pragma once
// The rewarded-unlock badge of a level button: records which level the rewarded payout unlocks.
#include "engine/component.h"

namespace game {

class Levelnum : public engine::Component {
 public:
  void setIndex(int mynum);

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }
};

}  // namespace game
