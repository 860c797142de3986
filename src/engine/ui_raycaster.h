#pragma once
// What a finger on the screen would touch: the top-most UI raycast target at a point.
//
// Screen coordinates are pixels from the screen's bottom-left corner, (0, 0) to (width, height), as
// the camera reports them. A canvas is a UI object (one with a RectTransform) whose parent has none;
// its rectangle covers the screen's phone column (engine::Screen::column), which maps linearly onto
// that rectangle (one pixel is one unit).
//
// "On top" is the drawing order: every object active in hierarchy, depth first in scene hierarchy
// order across all roots, each object before its children. What comes later is drawn later and so
// covers what came before; the engine has no other canvas ordering, so a later canvas covers an
// earlier one. A front end draws in `draw_order()` and taps with `target_at()`, so what is seen on
// top is what is pressed.
//
// A raycast target is an object active in hierarchy with a RectTransform and an enabled Image or
// Text whose `raycast_target` is set, or, with neither, an enabled Button. A Mask on an ancestor
// clips its descendants: outside the mask's rectangle they are not hit. An object with an enabled
// ScreenBlocker (a modal panel) is hit wherever the point is: below its own targets, above everything
// drawn before it. Screen overlays (ad views) are above every canvas: under one, no button is reached.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/screen_overlays.h"

namespace engine {

class Button;
class Engine;
class SceneObject;

class UiRaycaster {
 public:
  explicit UiRaycaster(const Engine& engine) : engine_(engine) {}

  // Every UI object active in hierarchy, in the order they are drawn (first drawn first).
  std::vector<SceneObject*> draw_order() const;
  // Every raycast target under the point, top-most first.
  std::vector<SceneObject*> targets_at(glm::vec2 screen_point) const;
  // The top-most raycast target under the point, or nullptr.
  SceneObject* target_at(glm::vec2 screen_point) const;
  // The button a press at the point reaches: the nearest Button at or above the top-most target, or
  // nullptr (also under a screen overlay). It may still refuse the press (not interactable).
  Button* button_at(glm::vec2 screen_point) const;
  // The screen overlay that takes a press at the point, over every canvas.
  std::optional<ScreenOverlay> overlay_at(glm::vec2 screen_point) const;

  static bool is_raycast_target(const SceneObject& object);
  // Its canvas: the top-most ancestor (or itself) with a RectTransform; nullptr when it has none.
  static const SceneObject* canvas_of(const SceneObject& object);
  // The centre of the object's rectangle on the screen; nullopt for an object with no RectTransform.
  static std::optional<glm::vec2> screen_centre(const SceneObject& object);
  // A world point of the object's canvas plane on the screen, and back.
  static glm::vec2 world_to_screen(const SceneObject& canvas, const glm::vec3& world);
  static glm::vec3 screen_to_world(const SceneObject& canvas, glm::vec2 screen_point);

 private:
  bool hit(const SceneObject& object, glm::vec2 screen_point) const;

  const Engine& engine_;
};

}  // namespace engine
