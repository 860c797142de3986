#pragma once
// The rate-us prompt on a screen whose showing asks the question: at the odd level indices up to 9 it
// is offered until the player has followed the rating link ("RateUs" 1). Each answer is an analytics
// event.
#include <string>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class RateUsPrompt : public engine::Component {
 public:
  engine::SceneObject* Rateus = nullptr;   // the prompt panel
  engine::SceneObject* Thanks = nullptr;   // shown after a low rating
  engine::SceneObject* Buttons = nullptr;  // the rating buttons

  static constexpr double kThanksSeconds = 1.5;  // game time the thanks stay before the prompt hides

  void OpenLink(std::string _link);
  void CloseLink2();
  void NoThanks();
  void RateUsFalse();
  void ButtonClick();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
};

}  // namespace game
