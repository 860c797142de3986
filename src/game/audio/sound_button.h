#pragma once
// Shows the state of the two sound switches on a settings screen and keeps the sources' mute in step.
#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class SoundButton : public engine::Component {
 public:
  engine::SceneObject* sound_on = nullptr;
  engine::SceneObject* sound_off = nullptr;
  engine::SceneObject* music_on = nullptr;
  engine::SceneObject* music_off = nullptr;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void update() override;
};

}  // namespace game
