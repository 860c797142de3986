/*
 * Builds the race map as one canvas subtree with its controller on the canvas, then puts cars on
 * it one at a time. The canvas stays inactive while the frame, mask, panel and camera are made,
 * because the controller is handed pointers to several of them before it is enabled. The frame and
 * the mask and panel nested in it share one layout size, so all three line up.
 */
#include "game/scenes/mini_map_builder.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/circle_collider_2d.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/mask.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "game/race/mini_map_component.h"
#include "game/race/mini_map_controller.h"

namespace game {

namespace {

// Anchors on the parent's opposite corners plus a zero size delta make the rect follow the
// parent's size, whatever that becomes.
engine::RectTransform& stretch(engine::SceneObject& o) {
  auto& rect = o.add_component<engine::RectTransform>();
  rect.anchor_min = glm::vec2(0.0f);
  rect.anchor_max = glm::vec2(1.0f);
  rect.size_delta = glm::vec2(0.0f);
  return rect;
}

// Leaves the anchors at the component's defaults, so a caller that wants another corner sets them
// on the returned rect.
engine::RectTransform& fixed(engine::SceneObject& o, glm::vec2 size) {
  auto& rect = o.add_component<engine::RectTransform>();
  rect.size_delta = size;
  return rect;
}

}  // namespace

MiniMapController* mini_map_builder::build(engine::SceneObject& hud, const MiniMapLayout& layout) {
  engine::Engine& engine = hud.engine();
  engine::SceneObject& canvas = engine.create_object("CanvasMiniMap", &hud);
  // Built inactive: in a live scene the controller's enable hook would otherwise run as it is added,
  // before its fields are set.
  canvas.set_active(false);
  stretch(canvas);

  engine::SceneObject& border = engine.create_object("MiniMapBorder", &canvas);
  auto& borderRect = fixed(border, layout.size);
  borderRect.anchor_min = borderRect.anchor_max = layout.anchor;
  // With the default layout the 300-pixel frame has its centre 170 in from the top right corner,
  // so 170 - 150 leaves a 20-pixel margin on both sides.
  borderRect.set_anchored_position(layout.anchored_position);
  border.add_component<engine::Image>(layout.border).raycast_target = false;
  // Icons near the player are held on this circle, the frame's inscribed one.
  border.add_component<engine::CircleCollider2D>(std::min(layout.size.x, layout.size.y) * 0.5f);

  engine::SceneObject& maskObject = engine.create_object("MiniMapMask", &border);
  fixed(maskObject, layout.size);
  maskObject.add_component<engine::Image>(layout.mask).raycast_target = false;
  maskObject.add_component<engine::Mask>().show_mask_graphic = false;

  engine::SceneObject& panel = engine.create_object("MiniMapPanel", &maskObject);
  fixed(panel, layout.size);
  panel.add_component<engine::Image>().raycast_target = false;
  auto& renderer = panel.add_component<engine::Renderer>(std::vector<engine::Material>{{.name = "MiniMap"}});

  engine::SceneObject& cameraObject = engine.create_object("MiniMapCamera", &canvas);
  auto& camera = cameraObject.add_component<engine::Camera>();
  camera.orthographic = true;
  camera.depth = 1.0f;

  auto& map = canvas.add_component<MiniMapController>();
  map.shapeColliderGO = &border.transform();
  // The controller takes the panel renderer's first material, so the renderer has to be created
  // with at least one.
  map.mapMaterial = renderer.material(0);
  map.mapCamera = &camera;
  map.minimapLayers = layout.layers;
  map.miniMapMask = layout.mask;
  map.miniMapBorder = layout.border;
  map.iconPref = engine::Prefab{"MiniMapIcon", [](engine::SceneObject& icon) {
                                  icon.add_component<engine::RectTransform>();
                                  icon.add_component<engine::Image>().raycast_target = false;
                                }};
  canvas.set_active(true);
  return &map;
}

MiniMapComponent& mini_map_builder::track(engine::SceneObject& car, const MiniMapIcon& icon) {
  return car.add_component<MiniMapComponent>(icon.sprite, icon.size, icon.rotate_with_object,
                                             glm::vec3(0.0f, 1.0f, 0.0f), icon.initial_rotation,
                                             icon.clamp_in_border, icon.clamp_distance);
}

}  // namespace game
