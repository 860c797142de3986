/*
 * Slides a material's main texture offset from min to max along one axis, over and over. start()
 * settles which material to move and stamps the start time; update() turns the time since that
 * stamp into an offset and stamps again once a cycle has run out.
 */
#include "game/race/material_offset_animation.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/renderer.h"

namespace game {

void MaterialOffsetAnimation::start() {
  // A material assigned beforehand wins; the renderer and materialIndex are consulted only without
  // one.
  if (!materialToAnimate) {
    engine::Renderer* renderer = game_object().get_component<engine::Renderer>();
    // A negative index is as missing as one past the end.
    if (renderer && materialIndex >= 0 &&
        static_cast<std::size_t>(materialIndex) < renderer->materials.size()) {
      materialToAnimate = renderer->material(static_cast<std::size_t>(materialIndex));
    } else {
      engine().log().error(
          "Material or renderer not found. Please assign the correct material or adjust the material index.");
      set_enabled(false);
      return;
    }
  }
  startTime = engine().time().time();
}

void MaterialOffsetAnimation::update() {
  if (!materialToAnimate) return;
  const double now = engine().time().time();
  // Without a duration every frame is past the end of its cycle; the offset must never become NaN.
  const double t = animationDuration > 0.0f ? (now - startTime) / animationDuration : 2.0;
  // t is not worked out again, so this frame still shows max and the next cycle counts from now,
  // dropping any overshoot.
  if (t > 1.0) startTime = now;
  // With min 0, max 2 and a duration of 4, one second in gives t = 0.25 and an offset of 0.5.
  const float offset = min + static_cast<float>(std::clamp(t, 0.0, 1.0)) * (max - min);
  // The axis not animated is set to 0.
  materialToAnimate->main_texture_offset = switchToY ? glm::vec2(0.0f, offset) : glm::vec2(offset, 0.0f);
}

const engine::ClassInfo& MaterialOffsetAnimation::info() {
  using M = MaterialOffsetAnimation;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<M>("MaterialOffsetAnimation")
          .field("enabled", [](const M& m) { return m.enabled(); })
          .field("animationDuration", &M::animationDuration)
          .field("materialToAnimate",
                 [](const M& m) {
                   return m.materialToAnimate ? engine::Value(m.materialToAnimate->name) : engine::Value();
                 })
          .field("materialIndex", &M::materialIndex)
          .field("min", &M::min)
          .field("max", &M::max)
          .field("switchToY", &M::switchToY)
          .field("offset",
                 [](const M& m) {
                   return m.materialToAnimate ? m.materialToAnimate->main_texture_offset : glm::vec2(0.0f);
                 })
          .build();
  return ci;
}

}  // namespace game
