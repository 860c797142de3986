#pragma once
// Marks a UI object whose image clips its children: they show only inside the image's shape.
#include "engine/component.h"

namespace engine {

class Mask : public Component {
 public:
  bool show_mask_graphic = true;  // whether the clipping image is drawn itself

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }
};

}  // namespace engine
