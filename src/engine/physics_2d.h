#pragma once
// Queries over the 2D colliders of a run. Every query walks the active, enabled 2D colliders in
// hierarchy order, so it always sees the tree as it is now; only the list of 2D colliders is kept, and
// found again after the tree changes.
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/collider_2d.h"

namespace engine {

class Engine;
class SceneObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  glm::vec2 point{0.0f};          // world xy where the ray meets the shape
  float distance = 0.0f;          // from the ray's origin
};

class Physics2D {
 public:
  static constexpr float infinity = std::numeric_limits<float>::infinity();

  // Every collider the ray meets within `distance`, nearest first; colliders at the same distance keep
  // hierarchy order. A ray with no direction meets nothing.
  static std::vector<RaycastHit2D> raycast_all(const Engine& engine, glm::vec2 origin, glm::vec2 direction,
                                               float distance = infinity);
  // The same on the run in progress on this thread; nothing without one.
  static std::vector<RaycastHit2D> raycast_all(glm::vec2 origin, glm::vec2 direction,
                                               float distance = infinity);

  // The first hit that raycast_all would list among the colliders `accept(const Collider2D&)` lets
  // through, or nothing; neither sorts nor allocates.
  template <class Accept>
  static std::optional<RaycastHit2D> raycast_first(const Engine& engine, glm::vec2 origin,
                                                   glm::vec2 direction, float distance, Accept&& accept) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(distance >= 0.0f)) return std::nullopt;
    const glm::vec2 dir = direction / length;
    std::optional<RaycastHit2D> best;
    for (Collider2D* collider : colliders(engine)) {
      if (!collider->is_active_and_enabled() || !accept(*collider)) continue;
      const auto t = collider->raycast(origin, dir, distance);
      // Strictly nearer only: at equal distances the earlier one in hierarchy order stays.
      if (t && (!best || *t < best->distance))
        best = RaycastHit2D{collider, &collider->game_object(), origin + dir * *t, *t};
    }
    return best;
  }

  // The 2D colliders of a run in hierarchy order, active or not.
  static const std::vector<Collider2D*>& colliders(const Engine& engine);
};

}  // namespace engine
