#pragma once
// A UI label: the string it shows and its colour.
#include <string>

#include "engine/color.h"
#include "engine/component.h"

namespace engine {

class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string t) : text(std::move(t)) {}

  std::string text;
  Color color = Color::black;
  bool raycast_target = true;  // whether taps on it stop here

  void set_text(std::string t) { text = std::move(t); }
  // "#RRGGBB[AA]"; anything else is logged and leaves the colour as it was.
  void set_color(std::string hex);

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }
};

}  // namespace engine
