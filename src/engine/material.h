#pragma once
// How a surface is drawn: its main texture and where that texture starts. Materials are plain values;
// renderers keep their own copies, so animating one object's material leaves the others alone.
#include <glm/glm.hpp>
#include <string>

#include "engine/value.h"

namespace engine {

class RenderTexture;

struct Material {
  std::string name;
  RenderTexture* main_texture = nullptr;  // not owned; nullptr: none
  glm::vec2 main_texture_offset{0.0f};    // in texture widths and heights; the texture wraps

  Value to_value() const { return Value(name); }
};

}  // namespace engine
