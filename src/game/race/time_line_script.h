#pragma once
// The race intro sequencer: hands the cars to their drivers when the intro ends.
#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class TimeLineScript : public engine::Component {
 public:
  static TimeLineScript* instance;

  engine::SceneObject* obj = nullptr;  // the intro object, hidden when the race starts
  engine::SceneObject* cam = nullptr;  // the intro camera object

  void Go();
  // Cues of the intro animation; the race needs nothing from them.
  void CountDown3() {}
  void CountDown2() {}
  void CountDown1() {}
  void CountDownGo() {}
  void SetTarget();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
  void on_destroy() override;
};

}  // namespace game
