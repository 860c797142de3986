#pragma once
// Where a UI object's rectangle lands in the window, by the engine's UI hit test's own mapping (so what is
// drawn is what a tap reaches). A canvas (the top-most ancestor with a rect
// transform) covers the whole screen, so its rectangle maps linearly onto the screen's pixels, and the
// screen onto the window through the canvas mapping.
#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace front {

class CanvasMapping;

// Corners in window pixels: bottom-left, top-left, top-right, bottom-right of the rectangle as placed
// (rotation and scale included). False for an object without a rect transform.
bool window_quad(const engine::SceneObject& object, const CanvasMapping& mapping, glm::vec2 (&quad)[4]);
// A screen point (bottom-left origin) inside the object's rectangle.
bool rect_contains_screen_point(const engine::SceneObject& object, glm::vec2 screen_point);

}  // namespace front
