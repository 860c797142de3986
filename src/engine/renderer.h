#pragma once
// Draws its object with a list of materials, one per sub-mesh.
#include <cstddef>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  explicit Renderer(std::vector<Material> m) : materials(std::move(m)) {}

  // The renderer's own copies. Pointers into the list stay valid until the list is resized.
  std::vector<Material> materials;

  // nullptr when there is no material at that index.
  Material* material(std::size_t index) { return index < materials.size() ? &materials[index] : nullptr; }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }
};

}  // namespace engine
