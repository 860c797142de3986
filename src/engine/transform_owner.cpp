/*
 * Passes the question on to the engine; nothing here dereferences the transform.
 */
#include "engine/transform_owner.h"

#include "engine/engine.h"

namespace engine {

SceneObject* owner_of(const Engine& engine, const Transform* transform) {
  return engine.object_of(transform);
}

}  // namespace engine
