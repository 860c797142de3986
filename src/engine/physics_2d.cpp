/*
 * Casts rays against the 2D colliders of an engine and returns the hits ordered by distance. The
 * collider list comes from a per-thread cache keyed on the engine's run id and structure version,
 * while each collider's active and enabled state is asked afresh on every cast.
 */
#include "engine/physics_2d.h"

#include <algorithm>

#include "engine/collider_2d.h"
#include "engine/engine.h"

namespace engine {

// Found again only when the tree changes: every minimap icon casts a ray each physics step.
const std::vector<Collider2D*>& Physics2D::colliders(const Engine& engine) {
  struct Cache {
    std::uint64_t run = 0;
    std::uint64_t version = 0;
    std::vector<Collider2D*> colliders;
  };
  thread_local Cache cache;
  if (cache.run != engine.run_id() || cache.version != engine.structure_version()) {
    cache.colliders.clear();
    for (Component* c : engine.ordered_components())
      if (auto* collider = dynamic_cast<Collider2D*>(c)) cache.colliders.push_back(collider);
    cache.run = engine.run_id();
    cache.version = engine.structure_version();
  }
  return cache.colliders;
}

std::vector<RaycastHit2D> Physics2D::raycast_all(const Engine& engine, glm::vec2 origin, glm::vec2 direction,
                                                 float distance) {
  std::vector<RaycastHit2D> hits;
  const float length = glm::length(direction);
  // Written as negated comparisons so that a NaN length or distance also returns no hits; an
  // infinite distance passes.
  if (!(length > 0.0f) || !(distance >= 0.0f)) return hits;
  // With a unit direction, t is a distance in world units: (0, 5) becomes (0, 1), so a hit 3 units
  // away has t = 3, not 0.6.
  const glm::vec2 dir = direction / length;
  for (Collider2D* collider : colliders(engine)) {
    if (!collider->is_active_and_enabled()) continue;
    if (const auto t = collider->raycast(origin, dir, distance))
      hits.push_back({collider, &collider->game_object(), origin + dir * *t, *t});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<RaycastHit2D> Physics2D::raycast_all(glm::vec2 origin, glm::vec2 direction, float distance) {
  const Engine* engine = Engine::current();
  return engine ? raycast_all(*engine, origin, direction, distance) : std::vector<RaycastHit2D>{};
}

}  // namespace engine
