/*
 * Turns the object by the first finger's horizontal movement, one step per frame, and lists the
 * last touch and turn as fields.
 */
#include "game/race/rotate_character_by_touch.h"

#include "engine/engine.h"

namespace game {

void Rotate_CharacterByTouch::update() {
  const engine::Input& input = engine().input();
  if (input.touch_count() == 0) return;
  // Kept before the phase test, so the field also shows a finger that rests or lifts.
  touch = input.get_touch(0);
  if (touch.phase != engine::TouchPhase::moved) return;
  // Pixels moved, not a speed, so no frame time enters: 10 pixels right at speed 0.5 is -5
  // degrees.
  rotationY = engine::quat_from_euler({0.0f, -touch.delta_position.x * rotation_Speed, 0.0f});
  // Pre-multiplied: a turn about the world vertical, whatever the model's own tilt.
  transform().set_rotation(rotationY * transform().rotation());
}

const engine::ClassInfo& Rotate_CharacterByTouch::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<Rotate_CharacterByTouch>("Rotate_CharacterByTouch")
          .field("touch", [](const Rotate_CharacterByTouch& r) { return r.touch.position; })
          .field("touch_position", &Rotate_CharacterByTouch::touch_position)
          .field("rotationY",
                 [](const Rotate_CharacterByTouch& r) { return engine::euler_from_quat(r.rotationY); })
          .field("rotation_Speed", &Rotate_CharacterByTouch::rotation_Speed)
          .build();
  return ci;
}

}  // namespace game
