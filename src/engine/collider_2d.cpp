/*
 * Turns collider-local points into world xy and declares the fields that 2D colliders share.
 */
#include "engine/collider_2d.h"

#include "engine/scene_object.h"

namespace engine {

glm::vec2 Collider2D::world_point(glm::vec2 local) const {
  // Added before the transform, the offset turns and scales with the object.
  const glm::vec2 p = local + offset;
  return glm::vec2(transform().transform_point({p.x, p.y, 0.0f}));
}

const ClassInfo& Collider2D::info() {
  // A getter makes enabled read-only by name; the other two can be written.
  static const ClassInfo ci = ClassBuilder<Collider2D>("Collider2D")
                                  .field("enabled", [](const Collider2D& c) { return c.enabled(); })
                                  .field("offset", &Collider2D::offset)
                                  .field("is_trigger", &Collider2D::is_trigger)
                                  .build();
  return ci;
}

}  // namespace engine
