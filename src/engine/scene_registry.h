#pragma once
// The build list: every scene the game can load, by name and build position, with the builder that
// creates its objects. Lives outside any one run, so restarts and new runs share it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct SceneDefinition {
  std::string name;
  int build_index = 0;
  // Creates the scene's objects; the engine brings them to life once the builder returns.
  std::function<void(Engine&)> build;
};

class SceneRegistry {
 public:
  // Appends the scene at the next build position and returns that position.
  int add(std::string name, std::function<void(Engine&)> build);
  const SceneDefinition* find(std::string_view name) const;
  const SceneDefinition* at(int build_index) const;
  std::size_t size() const { return scenes_.size(); }
  const std::vector<SceneDefinition>& scenes() const { return scenes_; }

 private:
  std::vector<SceneDefinition> scenes_;
};

}  // namespace engine
