#pragma once
// Where the player hears the scene from; only its enabled state matters headless.
#include "engine/component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }
};

}  // namespace engine
