#pragma once
// The finish line: counts every crossing and ends the race by the rules of its kind.
#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class FinishScript : public engine::Component {
 public:
  engine::SceneObject* finishCam = nullptr;

  // The cars in the order they first crossed, whatever the race's state: the crossing order a result
  // table reports, which the live ranking does not keep once cars have stopped beyond the line.
  const std::vector<const engine::SceneObject*>& crossings() const { return crossings_; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void on_trigger_enter(engine::Collider& other) override;

 private:
  void switch_to_finish_cameras();

  std::vector<const engine::SceneObject*> crossings_;
};

}  // namespace game
