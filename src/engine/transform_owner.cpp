#include "engine/transform_owner.h"

#include <vector>

#include "engine/engine.h"

namespace engine {

SceneObject* owner_of(const Engine& engine, const Transform* transform) {
  if (!transform) return nullptr;
  std::vector<SceneObject*> stack = engine.roots();
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (&o->transform() == transform) return o;
    for (const auto& child : o->children()) stack.push_back(child.get());
  }
  return nullptr;
}

}  // namespace engine
