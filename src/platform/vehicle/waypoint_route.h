#pragma once
// An AI route: the ordered waypoints a car drives through, from the start towards the finish. The
// waypoints are the children of the route's object, in child order.
#include <vector>

#include <glm/glm.hpp>

#include "engine/component.h"

namespace platform {

class WaypointRoute : public engine::Component {
 public:
  std::vector<glm::vec3> points() const;  // world positions, in order
  std::size_t count() const;
  float length() const;  // metres along the points

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }
};

}  // namespace platform
