#pragma once
// A UI picture: a sprite tinted by a colour, optionally filled only in part (progress bars, timers).
// Hiding an image is switching the component off (`set_enabled(false)`).
#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/sprite.h"

namespace engine {

class Image : public Component {
 public:
  Image() = default;
  explicit Image(const Sprite* s) : sprite(s) {}

  const Sprite* sprite = nullptr;
  Color color = Color::white;
  bool raycast_target = true;  // whether taps on it stop here

  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount);  // clamped to 0..1

  // Looks the sprite up in the run's resources; an unknown name is logged and clears the sprite.
  void set_sprite(std::string name);

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  float fill_amount_ = 1.0f;
};

}  // namespace engine
