/*
 * Drives the object from two input axes, scaled by frame time so that speed does not depend on
 * frame rate.
 */
#include "game/race/player.h"

#include "engine/engine.h"

namespace game {

void Player::update() {
  const float dt = static_cast<float>(engine().time().delta_time());
  const engine::Input& input = engine().input();
  engine::Transform& t = transform();
  // Moved before turning, so the step follows the old heading; full axis for 0.02 s gives 0.4
  // units, then 0.6 degrees.
  t.translate(t.forward() * (moveSpeed * input.get_axis("Vertical") * dt));
  t.rotate({0.0f, rotationSpeed * input.get_axis("Horizontal") * dt, 0.0f});
}

const engine::ClassInfo& Player::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<Player>("Player")
                                          .field("moveSpeed", &Player::moveSpeed)
                                          .field("rotationSpeed", &Player::rotationSpeed)
                                          .build();
  return ci;
}

}  // namespace game
