/*
 * Carries a UI rectangle from its canvas's world space through screen points to window pixels, and
 * a screen point back into world space for hit tests. Both functions look up the canvas through
 * UiRaycaster, and both return false without a rect transform, in which case window_quad leaves
 * the quad untouched.
 */
#include "front/canvas_geometry.h"

#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/ui_raycaster.h"
#include "front/canvas_mapping.h"

namespace front {

bool window_quad(const engine::SceneObject& object, const CanvasMapping& mapping, glm::vec2 (&quad)[4]) {
  const auto* rect = object.get_component<engine::RectTransform>();
  if (!rect) return false;
  const engine::SceneObject& canvas = *engine::UiRaycaster::canvas_of(object);
  const auto corners = rect->world_corners();
  for (std::size_t i = 0; i < 4; ++i)
    quad[i] = mapping.to_window(engine::UiRaycaster::world_to_screen(canvas, corners[i]));
  return true;
}

bool rect_contains_screen_point(const engine::SceneObject& object, glm::vec2 screen_point) {
  const auto* rect = object.get_component<engine::RectTransform>();
  if (!rect) return false;
  const engine::SceneObject& canvas = *engine::UiRaycaster::canvas_of(object);
  return rect->contains(engine::UiRaycaster::screen_to_world(canvas, screen_point));
}

}  // namespace front
