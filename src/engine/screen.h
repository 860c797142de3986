#pragma once
// The device screen's size in pixels; a rotation swaps it and bumps the change counter.
//
// The game is a portrait phone game: its UI canvases sit in the screen's phone column, the whole screen
// when it is 9:16 or taller, else a 9:16 column of its full height in the middle (a landscape window
// then shows a phone's screen with the world on both sides). Sizes a phone gives in points (ad views)
// are measured in that column: it is 360 to 430 points wide, about 3 pixels a point on a large phone.
#include <glm/glm.hpp>

namespace engine {

// Pixels from the screen's bottom-left corner.
struct ScreenRect {
  glm::vec2 low{0.0f};
  glm::vec2 size{0.0f};
  bool contains(glm::vec2 p) const {
    return p.x >= low.x && p.y >= low.y && p.x <= low.x + size.x && p.y <= low.y + size.y;
  }
};

class Screen {
 public:
  static constexpr float kColumnAspect = 9.0f / 16.0f;  // width over height of the narrowest phone shape
  static constexpr float kMinPointsWide = 360.0f;
  static constexpr float kMaxPointsWide = 430.0f;
  static constexpr float kPixelsPerPointOfLargePhones = 3.0f;

  int width() const { return width_; }
  int height() const { return height_; }
  void set_size(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++changes_;
  }
  int changes() const { return changes_; }

  ScreenRect column() const {
    const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    const float cw = w * 16.0f > h * 9.0f ? h * kColumnAspect : w;
    return {{(w - cw) * 0.5f, 0.0f}, {cw, h}};
  }
  float points_wide() const {
    return glm::clamp(column().size.x / kPixelsPerPointOfLargePhones, kMinPointsWide, kMaxPointsWide);
  }
  float pixels_per_point() const { return width_ > 0 ? column().size.x / points_wide() : 1.0f; }

 private:
  int width_ = 1080;
  int height_ = 1920;
  int changes_ = 0;
};

}  // namespace engine
