#pragma once
// A solid 2D shape in the world's xy plane (z is dropped), for the 2D ray casts of UI-space logic. It
// follows its object's position, rotation about z and scale; only active, enabled ones are hit.
#include <glm/glm.hpp>
#include <optional>

#include "engine/component.h"

namespace engine {

class Collider2D : public Component {
 public:
  glm::vec2 offset{0.0f};  // in the object's local space
  bool is_trigger = false;

  // Where a ray from `origin` along the unit `direction` first meets the shape, as a distance no greater
  // than `max_distance`. A ray that starts inside the shape meets it at once (distance 0).
  virtual std::optional<float> raycast(glm::vec2 origin, glm::vec2 direction, float max_distance) const = 0;
  virtual bool overlap_point(glm::vec2 point) const = 0;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  // A local point of the object, offset included, in world xy.
  glm::vec2 world_point(glm::vec2 local) const;
};

}  // namespace engine
