#pragma once
// Shows the state of the two sound switches on a settings screen and keeps the sources' mute in step.
#include "engine/component.h"
#include "engine/game_object.h"

namespace game {

class SoundButton : public engine::Component {
 public:
  engine::GameObject* sound_on = nullptr;
  engine::GameObject* sound_off = nullptr;
  engine::GameObject* music_on = nullptr;
  engine::GameObject* music_off = nullptr;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void update() override;
};

}  // namespace game
