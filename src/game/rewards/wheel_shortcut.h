#pragma once
// The main menu's way back to the reward wheel: its button opens the wheel panel, and its badge shows
// while the daily reward is due. It reads the wheel's stored due time and writes nothing; the panel's
// own rules decide what can be spun.
#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class WheelShortcut : public engine::Component {
 public:
  engine::SceneObject* wheelPanel = nullptr;
  engine::SceneObject* dueBadge = nullptr;

  void OpenWheel();
  // Whether the stored due time has come (true before any spin was ever taken, or when the stored date
  // cannot be read, as the wheel itself counts it).
  bool reward_due() const;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override { show_badge(); }
  void update() override { show_badge(); }

 private:
  void show_badge();
};

}  // namespace game
