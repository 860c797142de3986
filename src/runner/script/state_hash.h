#pragma once
// `print hash`: one 64-bit FNV-1a hash over the loaded scenes (objects in hierarchy order, their active
// flags, transforms and inspectable fields) and over the store. Equal runs print equal hashes.
#include <string>

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine

namespace runner {

class StateHash {
 public:
  static std::string compute(engine::Engine& engine, const engine::PreferenceStore& store);
};

}  // namespace runner
