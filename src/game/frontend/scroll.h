#pragma once
// Moves the car thumbnail strip one car per step as the car screen browses.
#include "engine/component.h"
#include "engine/scrollbar.h"

namespace game {

class scroll : public engine::Component {
 public:
  static scroll* instance;  // registered on its first frame

  engine::Scrollbar* scrollbar = nullptr;
  float scrollSpeed = 0.2f;  // scroll bar step per car

  void moveleft();
  void moveright();

  // A run that ends without hooks still leaves no registration behind.
  ~scroll() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
  void on_destroy() override;

 private:
  void step(float delta);
};

}  // namespace game
