#pragma once
// How the engine's screen (engine::Screen: pixels from the bottom-left corner, y up) sits in a window
// of W x H pixels (from the top-left corner, y down), and where the phone column that holds the UI
// canvases is in it.
//
// The screen keeps its aspect: it is scaled uniformly to fit the window and centred, with bars on the
// two sides that are left over. The window sets the engine's Screen to its own size, the way a phone
// reports its screen, so the screen fills it at scale 1. The UI canvases sit in the screen's portrait
// column (the whole screen at 9:16 or taller, a centred 9:16 column otherwise); the world and the
// backgrounds fill the rest.
#include <glm/glm.hpp>

#include "engine/screen.h"

namespace front {

class CanvasMapping {
 public:
  CanvasMapping(glm::vec2 screen_size, glm::vec2 window_size);
  CanvasMapping(const engine::Screen& screen, int window_width, int window_height);

  // A window pixel (top-left origin) to the engine's screen point; points on the bars land outside
  // 0..screen size, where nothing on the canvas is hit.
  glm::vec2 to_screen(glm::vec2 window_px) const;
  glm::vec2 to_window(glm::vec2 screen_px) const;

  float scale() const { return scale_; }  // window pixels per screen pixel
  // The canvas's place in the window: top-left corner and size, window pixels.
  glm::vec2 canvas_origin() const { return origin_; }
  glm::vec2 canvas_size() const { return screen_size_ * scale_; }
  glm::vec2 screen_size() const { return screen_size_; }
  // The phone column's place in the window: top-left corner and size, window pixels.
  glm::vec2 column_origin() const { return to_window({column_.low.x, column_.low.y + column_.size.y}); }
  glm::vec2 column_size() const { return column_.size * scale_; }
  glm::vec2 window_size() const { return window_size_; }

 private:
  glm::vec2 screen_size_;
  glm::vec2 window_size_;
  float scale_ = 1.0f;
  glm::vec2 origin_{0.0f};
  engine::ScreenRect column_;
};

}  // namespace front
