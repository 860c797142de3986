#pragma once
// A track's checkpoint set: its direct children, collected in order; only the current one is visible.
#include <vector>

#include "engine/component.h"

namespace game {

class CheckPoint;

class CheckPointsContainer : public engine::Component {
 public:
  std::vector<CheckPoint*> c_Points;

  void NextCheckPoint(int currentCheckPointIndx);

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
};

}  // namespace game
