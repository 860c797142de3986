#include "front/canvas_geometry.h"

#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "front/canvas_mapping.h"

namespace front {

namespace {

const engine::SceneObject* canvas_of(const engine::SceneObject& o) {
  const engine::SceneObject* canvas = nullptr;
  for (const engine::SceneObject* p = &o; p && p->get_component<engine::RectTransform>(); p = p->parent())
    canvas = p;
  return canvas;
}

glm::vec2 world_to_screen(const engine::SceneObject& canvas, const glm::vec3& world) {
  const auto* rect = canvas.get_component<engine::RectTransform>();
  const glm::vec2 size = rect->size();
  const glm::vec2 low = -rect->pivot * size;
  const engine::Screen& screen = canvas.engine().screen();
  const glm::vec2 screen_size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  const glm::vec2 local(canvas.transform().inverse_transform_point(world));
  const glm::vec2 scale(size.x != 0.0f ? screen_size.x / size.x : 0.0f,
                        size.y != 0.0f ? screen_size.y / size.y : 0.0f);
  return (local - low) * scale;
}

}  // namespace

bool window_quad(const engine::SceneObject& object, const CanvasMapping& mapping, glm::vec2 (&quad)[4]) {
  const auto* rect = object.get_component<engine::RectTransform>();
  if (!rect) return false;
  const engine::SceneObject& canvas = *canvas_of(object);
  const auto corners = rect->world_corners();
  for (int i = 0; i < 4; ++i)
    quad[i] = mapping.to_window(world_to_screen(canvas, corners[static_cast<std::size_t>(i)]));
  return true;
}

bool rect_contains_screen_point(const engine::SceneObject& object, glm::vec2 screen_point) {
  const auto* rect = object.get_component<engine::RectTransform>();
  if (!rect) return false;
  const engine::SceneObject& canvas = *canvas_of(object);
  const auto* crect = canvas.get_component<engine::RectTransform>();
  const glm::vec2 size = crect->size();
  const engine::Screen& screen = canvas.engine().screen();
  const glm::vec2 unit(size.x / static_cast<float>(std::max(1, screen.width())),
                       size.y / static_cast<float>(std::max(1, screen.height())));
  const glm::vec2 local = -crect->pivot * size + screen_point * unit;
  return rect->contains(canvas.transform().transform_point({local.x, local.y, 0.0f}));
}

}  // namespace front
