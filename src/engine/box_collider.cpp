#include "engine/box_collider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/transform.h"

namespace engine {

WorldBox BoxCollider::world_box() const {
  const Transform& t = transform();
  return {world_center(), glm::mat3_cast(t.rotation()), glm::abs(size * t.lossy_scale()) * 0.5f};
}

Aabb BoxCollider::world_bounds() const {
  const WorldBox b = world_box();
  // The box's reach along each world axis: its half extents projected through the rotation.
  glm::vec3 reach(0.0f);
  for (int i = 0; i < 3; ++i) reach += glm::abs(b.axes[i]) * b.half_extents[i];
  return {b.center - reach, b.center + reach};
}

const ClassInfo& BoxCollider::info() {
  static const ClassInfo ci = ClassBuilder<BoxCollider>("BoxCollider")
                                  .inherit(Collider::info())
                                  .field("size", &BoxCollider::size)
                                  .build();
  return ci;
}

}  // namespace engine
