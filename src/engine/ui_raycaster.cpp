/*
 * Answers touches by walking the scene in drawing order and reading the result backwards.
 * targets_at filters that walk through is_raycast_target and hit, target_at takes its first
 * result, and button_at climbs from there to an enabled button unless an overlay claims the point.
 * Hit tests run in world space: the screen point is mapped onto the object's canvas plane and
 * compared with the rectangles there. No result is kept between calls, so each query walks the
 * scene again.
 */
#include "engine/ui_raycaster.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/mask.h"
#include "engine/rect_transform.h"
#include "engine/screen_blocker.h"
#include "engine/text.h"

namespace engine {

namespace {

ScreenRect column_of(const SceneObject& o) {
  return o.engine().screen().column();
}

// The canvas rectangle's bottom-left corner and size, in the canvas's own space.
struct CanvasFrame {
  glm::vec2 low;
  glm::vec2 size;
};

// Local coordinates start at the pivot, so the low corner is pivot * size to the left of and below
// it: a 400 x 800 canvas with pivot (0.5, 0.5) has low (-200, -400). The canvas must have a
// RectTransform.
CanvasFrame frame_of(const SceneObject& canvas) {
  const auto* rect = canvas.get_component<RectTransform>();
  const glm::vec2 size = rect->size();
  return {-rect->pivot * size, size};
}

void collect_drawn(SceneObject& o, std::vector<SceneObject*>& out) {
  // Returning here drops the whole subtree, not just this object.
  if (!o.active_self() || o.marked_for_destruction()) return;
  if (o.get_component<RectTransform>()) out.push_back(&o);
  // Children are visited even when this object has no RectTransform, so UI below a plain object is
  // still listed.
  for (const auto& child : o.children()) collect_drawn(*child, out);
}

}  // namespace

std::vector<SceneObject*> UiRaycaster::draw_order() const {
  std::vector<SceneObject*> out;
  for (SceneObject* root : engine_.roots()) collect_drawn(*root, out);
  return out;
}

bool UiRaycaster::is_raycast_target(const SceneObject& o) {
  if (!o.active_in_hierarchy() || !o.get_component<RectTransform>()) return false;
  const auto* image = o.get_component<Image>();
  const auto* text = o.get_component<Text>();
  // An Image or Text settles the answer even when it is disabled; the Button counts only on an
  // object with neither.
  if (image || text)
    return (image && image->enabled() && image->raycast_target) ||
           (text && text->enabled() && text->raycast_target);
  const auto* button = o.get_component<Button>();
  return button && button->enabled();
}

const SceneObject* UiRaycaster::canvas_of(const SceneObject& o) {
  const SceneObject* canvas = nullptr;
  // The climb ends at the first ancestor without a RectTransform, so a UI object above such a gap
  // is not the canvas.
  for (const SceneObject* p = &o; p && p->get_component<RectTransform>(); p = p->parent()) canvas = p;
  return canvas;
}

glm::vec2 UiRaycaster::world_to_screen(const SceneObject& canvas, const glm::vec3& world) {
  const CanvasFrame f = frame_of(canvas);
  const glm::vec2 local(canvas.transform().inverse_transform_point(world));
  const ScreenRect column = column_of(canvas);
  // A canvas of zero width or height gets scale 0 on that axis instead of a division by zero. With
  // a canvas 400 wide, low x -200 and a 600 pixel column starting at 100, local x 0 lands on 100 +
  // 200 * 1.5 = 400.
  const glm::vec2 scale(f.size.x != 0.0f ? column.size.x / f.size.x : 0.0f,
                        f.size.y != 0.0f ? column.size.y / f.size.y : 0.0f);
  return column.low + (local - f.low) * scale;
}

glm::vec3 UiRaycaster::screen_to_world(const SceneObject& canvas, glm::vec2 screen_point) {
  const CanvasFrame f = frame_of(canvas);
  const ScreenRect column = column_of(canvas);
  const glm::vec2 unit(column.size.x != 0.0f ? f.size.x / column.size.x : 0.0f,
                       column.size.y != 0.0f ? f.size.y / column.size.y : 0.0f);
  const glm::vec2 local = f.low + (screen_point - column.low) * unit;
  return canvas.transform().transform_point({local.x, local.y, 0.0f});
}

std::optional<glm::vec2> UiRaycaster::screen_centre(const SceneObject& o) {
  const auto* rect = o.get_component<RectTransform>();
  if (!rect) return std::nullopt;
  const auto corners = rect->world_corners();
  return world_to_screen(*canvas_of(o), (corners[0] + corners[2]) * 0.5f);
}

namespace {
bool blocks_screen(const SceneObject& o) {
  const auto* blocker = o.get_component<ScreenBlocker>();
  return blocker && blocker->enabled();
}
}  // namespace

bool UiRaycaster::hit(const SceneObject& o, glm::vec2 screen_point) const {
  // Needs an object with a RectTransform, which also guarantees a canvas; targets_at tests
  // is_raycast_target first for that reason.
  const glm::vec3 world = screen_to_world(*canvas_of(o), screen_point);
  if (!o.get_component<RectTransform>()->contains(world)) return false;
  // The climb goes on to the root, so with nested masks the point must lie inside each enabled
  // one.
  for (const SceneObject* p = o.parent(); p; p = p->parent()) {
    const auto* mask = p->get_component<Mask>();
    const auto* rect = p->get_component<RectTransform>();
    if (mask && mask->enabled() && rect && !rect->contains(world)) return false;
  }
  return true;
}

std::vector<SceneObject*> UiRaycaster::targets_at(glm::vec2 screen_point) const {
  std::vector<SceneObject*> out;
  const std::vector<SceneObject*> drawn = draw_order();
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    // Tested before the target check, so a blocker that is also a target is added once, with no
    // hit test.
    if (blocks_screen(**it)) {
      out.push_back(*it);
      break;
    }
    if (is_raycast_target(**it) && hit(**it, screen_point)) out.push_back(*it);
  }
  return out;
}

SceneObject* UiRaycaster::target_at(glm::vec2 screen_point) const {
  const std::vector<SceneObject*> hits = targets_at(screen_point);
  return hits.empty() ? nullptr : hits.front();
}

Button* UiRaycaster::button_at(glm::vec2 screen_point) const {
  if (overlay_at(screen_point)) return nullptr;
  // Starts at the target itself and passes over disabled buttons, so a press on a button's label
  // finds the button above it.
  for (SceneObject* o = target_at(screen_point); o; o = o->parent())
    if (auto* b = o->get_component<Button>(); b && b->enabled()) return b;
  return nullptr;
}

std::optional<ScreenOverlay> UiRaycaster::overlay_at(glm::vec2 screen_point) const {
  return engine_.overlays().at(screen_point);
}

}  // namespace engine
