#pragma once
// How script words name things in a run:
//   PATH              object names from a scene root joined by "/" (inactive objects included)
//   CLASS, CLASS[N]   the registered instance (else the first active one, else the first in any state) /
//                     the N-th active component of a class
//   CLASS:all[N]      the N-th component of a class in any state (disabled, or on an inactive object)
//   CLASS:enabled[N]  the N-th active and enabled one, never a disabled registered instance
//   HEAD.FIELD...     a field of the component or object HEAD names (CLASS, PATH or #TAG); further dots go
//                     into referenced components, an object's state or its components by class, and the
//                     named parts of a record; [N] picks a list entry
//   #TAG              the first active object with that tag
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/class_info.h"
#include "engine/engine.h"
#include "engine/value.h"

namespace runner {

// What a path reached, with where it came from, so a writer can put a value back.
struct Reached {
  engine::Value value;
  engine::Component* owner = nullptr;    // the component whose field gave the value
  const engine::Field* field = nullptr;  // that field
  std::optional<std::size_t> row;        // the entry of a list of records the value is
};

class TargetResolver {
 public:
  explicit TargetResolver(engine::Engine& engine) : engine_(engine) {}

  // The component a CLASS, CLASS[N] or CLASS:SELECTOR[N] names, or nullptr. Throws ScriptError on a
  // malformed index or selector.
  engine::Component* component(std::string_view class_word) const;
  // The value of a HEAD.FIELD path. Throws ExpectationFailed naming the part that cannot be followed
  // and what was there instead.
  engine::Value field(std::string_view path) const { return reach(path).value; }
  Reached reach(std::string_view path) const;
  // Whether the word is a HEAD.FIELD path: its head names a class of a live component, a tag, or an
  // object (and the whole word is not itself an object's path).
  bool is_field_path(std::string_view word) const;
  // The object a TARGET stands for, or nullptr when there is none.
  engine::SceneObject* object(std::string_view target) const;
  // The component a TARGET stands for when it names one (CLASS, CLASS[N], a field holding a component).
  engine::Component* target_component(std::string_view target) const;

  // Every component of a class in hierarchy order; active ones only unless asked.
  std::vector<engine::Component*> components_of(std::string_view class_name, bool active_only = true) const;
  bool class_exists(std::string_view class_name) const;

 private:
  struct Head {
    engine::Value value;
    std::string_view rest;  // the field parts after the head, without the leading dot
  };
  Head head_of(std::string_view path) const;
  std::optional<std::size_t> object_head_end(std::string_view path) const;
  Reached step(const Reached& from, std::string_view part, std::string_view so_far, bool last) const;
  engine::Value object_part(engine::SceneObject& o, std::string_view name, std::string_view so_far) const;
  engine::SceneObject* object_at_path(std::string_view path) const;
  std::string missing_object(std::string_view path) const;

  engine::Engine& engine_;
};

// Splits "Name[3]" into "Name" and 3 (and "Name[1][2]" into two indices). Throws ScriptError on
// "Name[x]".
struct IndexedName {
  std::string name;
  std::vector<long long> indices;
  static IndexedName parse(std::string_view word);
};

// A class word: "CarController", "CarController[2]", "CarController:all[1]", "CarController:enabled".
struct ClassWord {
  enum class Selector { usual, all, enabled };
  std::string name;
  Selector selector = Selector::usual;
  std::optional<std::size_t> index;
  static ClassWord parse(std::string_view word);  // throws ScriptError on a bad index or selector
};

}  // namespace runner
