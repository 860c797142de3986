#pragma once
// Queries over the 2D colliders of a run. Nothing is kept between calls: every query walks the active,
// enabled 2D colliders in hierarchy order, so it always sees the tree as it is now.
#include <glm/glm.hpp>
#include <limits>
#include <vector>

namespace engine {

class Collider2D;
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
};

}  // namespace engine
