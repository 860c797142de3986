/*
 * Converts between screen points and window pixels with one uniform scale and one offset, both
 * fixed at construction; a resized window needs a new mapping. Sizes are raised to at least 1 so
 * no division meets zero.
 */
#include "front/canvas_mapping.h"

#include <algorithm>

#include "engine/screen.h"

namespace front {

CanvasMapping::CanvasMapping(glm::vec2 screen_size, glm::vec2 window_size)
    : screen_size_(glm::max(screen_size, glm::vec2(1.0f))),
      window_size_(glm::max(window_size, glm::vec2(1.0f))) {
  scale_ = std::min(window_size_.x / screen_size_.x, window_size_.y / screen_size_.y);
  // A 1080x1920 screen in a 1920x1080 window gets scale 0.5625, so it is 607.5 wide and starts at
  // x 656.25, y 0.
  origin_ = (window_size_ - screen_size_ * scale_) * 0.5f;
  engine::Screen screen;
  screen.set_size(static_cast<int>(screen_size_.x), static_cast<int>(screen_size_.y));
  column_ = screen.column();
}

CanvasMapping::CanvasMapping(const engine::Screen& screen, int window_width, int window_height)
    : CanvasMapping(glm::vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())),
                    glm::vec2(static_cast<float>(window_width), static_cast<float>(window_height))) {}

glm::vec2 CanvasMapping::to_screen(glm::vec2 window_px) const {
  const glm::vec2 canvas = (window_px - origin_) / scale_;
  return {canvas.x, screen_size_.y - canvas.y};
}

glm::vec2 CanvasMapping::to_window(glm::vec2 screen_px) const {
  return origin_ + glm::vec2(screen_px.x, screen_size_.y - screen_px.y) * scale_;
}

}  // namespace front
