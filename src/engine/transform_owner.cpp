#include "engine/transform_owner.h"

#include <vector>

#include "engine/engine.h"

namespace engine {

GameObject* owner_of(const Engine& engine, const Transform* transform) {
  if (!transform) return nullptr;
  std::vector<GameObject*> stack = engine.roots();
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (&o->transform() == transform) return o;
    for (const auto& child : o->children()) stack.push_back(child.get());
  }
  return nullptr;
}

}  // namespace engine
