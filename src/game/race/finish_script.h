#pragma once
// The finish line: counts every crossing and ends the race by the rules of its kind.
#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class FinishScript : public engine::Component {
 public:
  engine::SceneObject* finishCam = nullptr;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_trigger_enter(engine::Collider& other) override;

 private:
  void switch_to_finish_cameras();
};

}  // namespace game
