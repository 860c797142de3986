#include "engine/box_collider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/transform.h"

namespace engine {

WorldBox BoxCollider::world_box() const {
  const Transform& t = transform();
  const glm::vec3 scale = t.lossy_scale();
  const glm::quat rotation = t.rotation();
  // world_center()'s expression, on world values read once.
  return {t.position() + rotation * (scale * center), glm::mat3_cast(rotation),
          glm::abs(size * scale) * 0.5f};
}

const ClassInfo& BoxCollider::info() {
  static const ClassInfo ci = ClassBuilder<BoxCollider>("BoxCollider")
                                  .inherit(Collider::info())
                                  .field("size", &BoxCollider::size)
                                  .build();
  return ci;
}

}  // namespace engine
