#pragma once
// An AI route: the ordered waypoints a car drives through, from the start towards the finish. The
// waypoints are the children of the route's object, in child order.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/component.h"

namespace platform {

class WaypointRoute : public engine::Component {
 public:
  const std::vector<glm::vec3>& points() const;  // world positions, in order; read afresh each frame
  std::size_t count() const;
  float length() const;  // metres along the points

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 private:
  mutable std::vector<glm::vec3> points_;
  mutable std::uint64_t cached_frame_ = 0;
  mutable bool cached_ = false;
};

}  // namespace platform
