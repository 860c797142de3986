#pragma once
// An image asset: a name and its size in pixels. Content registers sprites in Resources by name (as
// `const Sprite*`); widgets keep a pointer and print the name.
#include <string>

namespace engine {

struct Sprite {
  std::string name;
  float width = 0.0f;
  float height = 0.0f;
};

}  // namespace engine
