/*
 * Shifts the object every update by velocity times frame time: at 10 units per second, a 0.02 s
 * frame moves it 0.2 units.
 */
#include "game/race/movement.h"

#include "engine/engine.h"

namespace game {

void Movement::update() {
  transform().translate(movementVector * static_cast<float>(engine().time().delta_time()));
}

const engine::ClassInfo& Movement::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<Movement>("Movement").field("movementVector", &Movement::movementVector).build();
  return ci;
}

}  // namespace game
