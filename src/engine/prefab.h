#pragma once
// A template that instantiate() copies: a named recipe that fills in a fresh object (components and
// children). Recipes are content-driven closures, so copies never share state.
#include <functional>
#include <string>

namespace engine {

class SceneObject;

struct Prefab {
  std::string name;
  std::function<void(SceneObject&)> build;
};

}  // namespace engine
