#include "engine/box_collider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/transform.h"

namespace engine {

WorldBox BoxCollider::world_box() const {
  const Transform& t = transform();
  return {world_center(), glm::mat3_cast(t.rotation()), glm::abs(size * t.lossy_scale()) * 0.5f};
}

const ClassInfo& BoxCollider::info() {
  static const ClassInfo ci = ClassBuilder<BoxCollider>("BoxCollider")
                                  .inherit(Collider::info())
                                  .field("size", &BoxCollider::size)
                                  .build();
  return ci;
}

}  // namespace engine
