#pragma once
// The object a transform belongs to, for code that holds a transform reference and needs its object
// (name, active state). A lookup in the run's registry of live objects: the transform is never read.
namespace engine {

class Engine;
class SceneObject;
class Transform;

// nullptr for nullptr or a transform no live object of `engine` owns.
SceneObject* owner_of(const Engine& engine, const Transform* transform);

}  // namespace engine
