#pragma once
// RGBA pictures in PNG files: what screenshots write and reference-image checks read.
#include <cstdint>
#include <string>
#include <vector>

namespace front {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes per pixel
};

// Throws std::runtime_error naming the file when it cannot be written or read.
void write_png(const Picture& picture, const std::string& path);
Picture read_png(const std::string& path);

}  // namespace front
