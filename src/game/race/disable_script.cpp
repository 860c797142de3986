/*
 * Looks up the object's animation on each enable and starts a coroutine that polls it and switches
 * the object off once it has stopped playing.
 */
#include "game/race/disable_script.h"

#include "engine/scene_object.h"

namespace game {

void DisableScript::on_enable() {
  // Has to be set before the coroutine starts, because the loop there reads anim.
  anim = game_object().get_component<engine::Animation>();
  start_coroutine(hide_when_done());
}

engine::Task DisableScript::hide_when_done() {
  // An object without an animation has nothing to wait for.
  while (anim && anim->is_playing()) co_await engine::wait_seconds(0.1);
  game_object().set_active(false);
}

const engine::ClassInfo& DisableScript::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<DisableScript>("DisableScript")
          .field("anim_playing", [](const DisableScript& d) { return d.anim && d.anim->is_playing(); })
          .build();
  return ci;
}

}  // namespace game
