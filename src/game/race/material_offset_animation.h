#pragma once
// A scrolling texture: the main texture offset slides from `min` to `max` over `animationDuration`
// seconds of game time, then jumps back (a sawtooth), along x or, with `switchToY`, along y.
#include <cstdint>

#include "engine/component.h"
#include "engine/material.h"

namespace game {

class MaterialOffsetAnimation : public engine::Component {
 public:
  float animationDuration = 2.0f;                 // seconds
  engine::Material* materialToAnimate = nullptr;  // none: the object's renderer's at `materialIndex`
  std::int32_t materialIndex = 3;
  float min = 0.02f;
  float max = 0.06f;
  bool switchToY = false;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
  void update() override;

 private:
  double startTime = 0.0;
};

}  // namespace game
