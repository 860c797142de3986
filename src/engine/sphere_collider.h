#pragma once
#include "engine/collider.h"

namespace engine {

// A sphere around the object's centre offset; its radius grows with the largest axis of the world scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float r) : radius(r) {}

  float radius = 0.5f;

  WorldShape world_shape() const override { return world_sphere(); }
  WorldSphere world_sphere() const;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  glm::vec3 extent() const override { return glm::vec3(radius, 0.0f, 0.0f); }
};

}  // namespace engine
