#include "engine/physics_2d.h"

#include <algorithm>

#include "engine/collider_2d.h"
#include "engine/engine.h"

namespace engine {

std::vector<RaycastHit2D> Physics2D::raycast_all(const Engine& engine, glm::vec2 origin, glm::vec2 direction,
                                                 float distance) {
  std::vector<RaycastHit2D> hits;
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(distance >= 0.0f)) return hits;
  const glm::vec2 dir = direction / length;
  for (Component* c : engine.ordered_components()) {
    auto* collider = dynamic_cast<Collider2D*>(c);
    if (!collider || !collider->is_active_and_enabled()) continue;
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
