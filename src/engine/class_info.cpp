/*
 * Finds a class's operations and fields by name, giving nullptr for an unknown one.
 */
#include "engine/class_info.h"

#include <algorithm>

namespace engine {

const Operation* ClassInfo::find_operation(std::string_view op) const {
  auto it = operations.find(op);
  return it == operations.end() ? nullptr : &it->second;
}

const Field* ClassInfo::find_field(std::string_view field) const {
  // inherit() puts base fields in front, so a name declared twice finds the base's.
  auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return f.name == field; });
  return it == fields.end() ? nullptr : &*it;
}

}  // namespace engine
