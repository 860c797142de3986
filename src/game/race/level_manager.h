#pragma once
// The race scene's tracks, indexed by level number.
#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class LevelManager : public engine::Component {
 public:
  std::vector<engine::SceneObject*> level;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }
};

}  // namespace game
