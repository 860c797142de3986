#pragma once
// How the engine's UI canvas (engine::Screen: pixels from the bottom-left corner, y up) sits in a window
// of W x H pixels (from the top-left corner, y down).
//
// The canvas keeps its aspect: it is scaled uniformly to fit the window and centred, with bars on the two
// sides that are left over (letterboxing). The window sets the engine's Screen to its own size when it
// opens, the way a phone reports the screen of its current orientation: a 1280x720 window then plays a
// landscape 1280x720 canvas at scale 1 with no bars, and the scene's anchors lay the screens out for it.
// The headless runner keeps the phone's portrait 1080x1920 Screen, so its pictures are portrait; shown in
// a landscape window that canvas becomes a centred column.
#include <glm/glm.hpp>

namespace engine {
class Screen;
}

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
  glm::vec2 window_size() const { return window_size_; }

 private:
  glm::vec2 screen_size_;
  glm::vec2 window_size_;
  float scale_ = 1.0f;
  glm::vec2 origin_{0.0f};
};

}  // namespace front
