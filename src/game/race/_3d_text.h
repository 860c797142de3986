#pragma once
// A timed sequence of three texts from the first frame: text1 after waitTime1, text2 after waitTime2
// more, text3 after waitTime3 more, which stays for 5.6 s. Waits count game time.
#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class _3DText : public engine::Component {
 public:
  float waitTime1 = 0.0f;  // seconds
  float waitTime2 = 0.0f;
  float waitTime3 = 0.0f;
  engine::SceneObject* text1 = nullptr;
  engine::SceneObject* text2 = nullptr;
  engine::SceneObject* text3 = nullptr;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;

 private:
  engine::Task sequence();
};

}  // namespace game
