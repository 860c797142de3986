#pragma once
#include "engine/collider.h"

namespace engine {

// A box of `size` in the object's local space: it turns with the object and stretches with its world scale.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& s) : size(s) {}

  glm::vec3 size{1.0f};

  WorldShape world_shape() const override { return world_box(); }
  WorldBox world_box() const;
  void measure(WorldShape& shape, Aabb& bounds) const override;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  glm::vec3 extent() const override { return size; }
};

}  // namespace engine
