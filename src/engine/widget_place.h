#pragma once
// Where a widget sits and how a container lays out its children, as the builder that made them says:
// the layout pass reads this, never the widget's name or path, so a renamed widget keeps its place.
#include <cstdint>

namespace engine {

// A rectangle as fractions of the parent's: left, bottom, right, top. Pivot x 0 or 1 aligns a text to
// that side.
struct WidgetPlace {
  float x0, y0, x1, y1;
  float pivot_x = 0.5f;
};

// How a container places the children that have no place of their own.
enum class ChildLayout : std::uint8_t {
  column,  // an even column from the top, leaving room for a title
  grid,    // equal cells, `grid_columns` to a row
  fill,    // each covers the container (the screens of a canvas, one of which shows at a time)
};

}  // namespace engine
