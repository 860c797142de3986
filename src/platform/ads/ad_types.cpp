/*
 * Turns ad values into text and works out banner sizes and places. Placement has two steps:
 * banner_top_left measures down from the top-left corner of an area, then banner_rect moves the
 * result into the screen's phone column and flips it to the engine's bottom-left origin.
 */
#include "platform/ads/ad_types.h"

#include <algorithm>
#include <cmath>

namespace platform {

const engine::EnumInfo& enum_info(AdPosition) {
  static const engine::EnumInfo info{"AdPosition",
                                     {{"Top", 0},
                                      {"Bottom", 1},
                                      {"TopLeft", 2},
                                      {"TopRight", 3},
                                      {"BottomLeft", 4},
                                      {"BottomRight", 5},
                                      {"Center", 6}}};
  return info;
}

const engine::EnumInfo& enum_info(AppState) {
  static const engine::EnumInfo info{"AppState", {{"Background", 0}, {"Foreground", 1}}};
  return info;
}

// A 360x640 screen gives 54, under the cap of 106. Turned to 640x360, the width gives 96, clamped
// to 90, and the cap of 60 wins. The cap is applied last, so a low screen can go under 50: a
// height of 240 gives 40. The height never falls below 1.
AdSize AdSize::anchored_adaptive(int width_dp, int height_dp) {
  // Phones get about a sixth of the width in height, within the network's 50..90 band, and never more
  // than a sixth of the screen's height.
  const int height = std::min(std::clamp(static_cast<int>(std::lround(width_dp * 0.15)), 50, 90),
                              std::max(1, height_dp / 6));
  return {Kind::adaptive, width_dp, height};
}

engine::Value AdSize::to_value() const {
  const std::string wh = std::to_string(width) + "x" + std::to_string(height);
  switch (kind) {
    case Kind::smart:
      return engine::Value("smart " + wh);
    case Kind::adaptive:
      return engine::Value("adaptive " + wh);
    // Standard, medium rectangle and custom sizes share the bare form, such as "300x250".
    default:
      return engine::Value(wh);
  }
}

std::string LoadAdError::to_string() const {
  return "Code " + std::to_string(code) + ": " + message;
}

std::string AdError::to_string() const {
  return "Code " + std::to_string(code) + ": " + message;
}

std::string ResponseInfo::to_string() const {
  return "Response " + response_id;
}

glm::vec2 banner_top_left(AdPosition anchor, glm::vec2 size, glm::vec2 area) {
  const float left = 0.0f, centre = (area.x - size.x) / 2.0f, right = area.x - size.x;
  const float top = 0.0f, middle = (area.y - size.y) / 2.0f, bottom = area.y - size.y;
  switch (anchor) {
    case AdPosition::Top:
      return {centre, top};
    case AdPosition::Bottom:
      return {centre, bottom};
    case AdPosition::TopLeft:
      return {left, top};
    case AdPosition::TopRight:
      return {right, top};
    case AdPosition::BottomLeft:
      return {left, bottom};
    case AdPosition::BottomRight:
      return {right, bottom};
    case AdPosition::Center:
      // Center shares the final return with any value outside the enum, so every input gets a
      // place.
      break;
  }
  return {centre, middle};
}

double density(const engine::Screen& screen) {
  return static_cast<double>(screen.pixels_per_point());
}

engine::ScreenRect banner_rect(AdPosition anchor, glm::vec2 size_px, const engine::Screen& screen) {
  const engine::ScreenRect column = screen.column();
  const glm::vec2 top_left = banner_top_left(anchor, size_px, column.size);
  // For a 320x50 banner at Bottom in a 360x640 column whose low corner is (100, 0), top_left is
  // (20, 590). The y becomes 0 + 640 - 590 - 50 = 0 and the x 120, so the banner rests on the
  // column's lower edge.
  return {{column.low.x + top_left.x, column.low.y + column.size.y - top_left.y - size_px.y}, size_px};
}

}  // namespace platform
