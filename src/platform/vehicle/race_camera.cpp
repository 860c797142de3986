/*
 * Holds a camera behind and above its target and turns it to face that target. One instance is
 * shared through a static pointer, claimed on waking and released on destruction.
 */
#include "platform/vehicle/race_camera.h"

#include "engine/scene_object.h"

namespace platform {

RaceCamera* RaceCamera::instance = nullptr;

void RaceCamera::awake() {
  // The first camera stays the shared one; a second stays local to its own object.
  if (!instance) instance = this;
}

void RaceCamera::on_destroy() {
  // Destroying a second camera must not clear the pointer to the first.
  if (instance == this) instance = nullptr;
}

void RaceCamera::late_update() {
  if (!target) return;
  const engine::Transform& t = target->transform();
  const glm::vec3 aim = t.position();
  transform().set_position(aim - t.forward() * distance + glm::vec3(0.0f, height, 0.0f));
  // Comes after the move, since the view direction depends on the new position.
  transform().look_at(aim);
}

const engine::ClassInfo& RaceCamera::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<RaceCamera>("RaceCamera")
                                          .field("distance", &RaceCamera::distance)
                                          .field("height", &RaceCamera::height)
                                          .field("target", &RaceCamera::target)
                                          .instance(&RaceCamera::instance)
                                          .build();
  return ci;
}

}  // namespace platform
