/*
 * Draws one engine frame into a temporary in-memory target and copies its pixels out.
 */
#include "front/screenshot.h"

#include "front/offscreen_target.h"

namespace front {

Picture render_offscreen(const engine::Engine& engine, int width, int height) {
  OffscreenTarget target(width, height);
  target.draw(engine);
  return target.picture();
}

void write_screenshot(const engine::Engine& engine, int width, int height, const std::string& png_path) {
  // Rendering finishes before the file is opened, so a failed render leaves png_path untouched.
  write_png(render_offscreen(engine, width, height), png_path);
}

}  // namespace front
