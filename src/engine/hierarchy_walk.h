#pragma once
// The one depth-first walk of the object tree: a parent before its children, siblings in child order,
// roots in creation order. This is "hierarchy order" everywhere in the engine (hooks, lookups, queries).
#include <memory>
#include <vector>

#include "engine/scene_object.h"

namespace engine {

// What a visit asks of the walk next.
enum class Walk {
  into,           // go on into the object's children
  skip_children,  // leave its children out, go on with the next sibling
  stop,           // end the walk
};

// Visits `object` and everything below it; `visit(SceneObject&)` returns a Walk. The children must not
// change during the walk. False when a visit stopped it.
template <class Visit>
bool walk_hierarchy(SceneObject& object, Visit&& visit) {
  const Walk next = visit(object);
  if (next == Walk::stop) return false;
  if (next == Walk::into)
    for (const auto& child : object.children())
      if (!walk_hierarchy(*child, visit)) return false;
  return true;
}

// The same over a list of objects in order (the roots of a run).
template <class Visit>
bool walk_hierarchy(const std::vector<std::unique_ptr<SceneObject>>& objects, Visit&& visit) {
  for (const auto& object : objects)
    if (!walk_hierarchy(*object, visit)) return false;
  return true;
}

}  // namespace engine
