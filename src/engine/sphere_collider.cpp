/*
 * Turns the local radius and centre into a world-space sphere, and adds the radius to the fields
 * inherited from Collider.
 */
#include "engine/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/transform.h"

namespace engine {

WorldSphere SphereCollider::world_sphere() const {
  // Mirrored axes have negative scale; only their magnitude counts. Radius 0.5 at scale (1, -3, 2)
  // gives 1.5.
  const glm::vec3 s = glm::abs(transform().lossy_scale());
  return {world_center(), std::abs(radius) * std::max({s.x, s.y, s.z})};
}

const ClassInfo& SphereCollider::info() {
  static const ClassInfo ci = ClassBuilder<SphereCollider>("SphereCollider")
                                  .inherit(Collider::info())
                                  .field("radius", &SphereCollider::radius)
                                  .build();
  return ci;
}

}  // namespace engine
