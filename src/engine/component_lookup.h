#pragma once
// A component of an object, looked up again only when the object asked about or the run's tree changed
// (any object or component added, removed or re-parented): for what a step asks for every frame, such as
// a driver's car or the player car's script.
#include <cstdint>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

template <class T>
class ComponentLookup {
 public:
  // The object's first component of type T, or nullptr (also for no object).
  T* get(const SceneObject* object) {
    if (!object) return nullptr;
    const std::uint64_t version = object->engine().structure_version();
    if (!known_ || object != object_ || version != version_) {
      found_ = object->get_component<T>();
      object_ = object;
      version_ = version;
      known_ = true;
    }
    return found_;
  }

 private:
  const SceneObject* object_ = nullptr;
  T* found_ = nullptr;
  std::uint64_t version_ = 0;
  bool known_ = false;
};

}  // namespace engine
