/*
 * Stores scenes in a vector whose index is the build position, and looks them up by name or by
 * that index.
 */
#include "engine/scene_registry.h"

namespace engine {

int SceneRegistry::add(std::string name, std::function<void(Engine&)> build) {
  const int index = static_cast<int>(scenes_.size());
  scenes_.push_back({std::move(name), index, std::move(build)});
  return index;
}

const SceneDefinition* SceneRegistry::find(std::string_view name) const {
  // With duplicate names the earliest added wins; the returned pointer holds only until the next
  // add, which may reallocate the vector.
  for (const auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneDefinition* SceneRegistry::at(int build_index) const {
  if (build_index < 0 || build_index >= static_cast<int>(scenes_.size())) return nullptr;
  return &scenes_[static_cast<std::size_t>(build_index)];
}

}  // namespace engine
