#pragma once
// The frame as the window would show it, rendered offscreen by SDL's software renderer into memory (no
// display needed), and written as PNG.
#include <string>

#include "front/png_file.h"

namespace engine {
class Engine;
}

namespace front {

// Renders the current frame at width x height pixels. Throws std::runtime_error on failure.
Picture render_offscreen(const engine::Engine& engine, int width, int height);
// The same, written to png_path; throws std::runtime_error naming the file when it cannot be written.
void write_screenshot(const engine::Engine& engine, int width, int height, const std::string& png_path);

}  // namespace front
