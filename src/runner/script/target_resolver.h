#pragma once
// How script words name things in a run:
//   PATH            object names from a scene root joined by "/" (inactive objects included)
//   CLASS, CLASS[N] the registered instance (or first active) / the N-th active component of a class
//   CLASS.FIELD...  a field of that component, further dots into referenced components, [N] into lists
//   #TAG            the first active object with that tag
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/value.h"

namespace runner {

class TargetResolver {
 public:
  explicit TargetResolver(engine::Engine& engine) : engine_(engine) {}

  // The component a CLASS or CLASS[N] names, or nullptr. Throws ScriptError on a malformed index.
  engine::Component* component(std::string_view class_word) const;
  // The value of a CLASS.FIELD path. Throws ExpectationFailed when a step cannot be followed.
  engine::Value field(std::string_view path) const;
  // Whether the word is a CLASS.FIELD path (its first part names a class of a live component).
  bool is_field_path(std::string_view word) const;
  // The object a TARGET stands for, or nullptr when there is none.
  engine::SceneObject* object(std::string_view target) const;
  // The component a TARGET stands for when it names one (CLASS, CLASS[N], a field holding a component).
  engine::Component* target_component(std::string_view target) const;

  // Every component of a class in hierarchy order; active ones only unless asked.
  std::vector<engine::Component*> components_of(std::string_view class_name, bool active_only = true) const;
  bool class_exists(std::string_view class_name) const;

 private:
  engine::Value step(const engine::Value& from, std::string_view name, std::string_view so_far) const;
  engine::SceneObject* object_at_path(std::string_view path) const;

  engine::Engine& engine_;
};

// Splits "Name[3]" into "Name" and 3; index -1 when there is none. Throws ScriptError on "Name[x]".
struct IndexedName {
  std::string name;
  std::vector<long long> indices;
  static IndexedName parse(std::string_view word);
};

}  // namespace runner
