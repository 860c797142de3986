/*
 * Stores named axes clamped to -1..1; reading an unknown name gives 0 without adding it.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

float Input::get_axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::set_axis(const std::string& name, float value) {
  axes_[name] = std::clamp(value, -1.0f, 1.0f);
}

}  // namespace engine
