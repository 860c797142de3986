#include "game/race/mini_map_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/circle_collider_2d.h"
#include "engine/engine.h"
#include "engine/mask.h"
#include "engine/physics_2d.h"
#include "engine/transform_owner.h"
#include "game/race/game_manager.h"
#include "game/race/map_object.h"

namespace game {

namespace {

// Halves go to the even neighbour, whatever the floating-point environment says.
float round_half_even(float v) {
  if (std::abs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v * 0.5f);
  return std::round(v);
}

// An icon already going with a destroyed ancestor (the map itself, as a scene unloads) is left to it:
// marking it too would have the engine sweep it a second time.
void destroy_icon(engine::SceneObject& icon) {
  for (const engine::SceneObject* o = &icon; o; o = o->parent())
    if (o->marked_for_destruction()) return;
  icon.engine().destroy(icon);
}

void set_size(engine::RectTransform& rect, glm::vec2 size) {
  rect.size_delta += size - rect.size();
}

glm::vec2 screen_size(engine::Engine& e) {
  const engine::Screen& s = e.screen();
  return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}

}  // namespace

void MiniMapController::find_panel_parts() {
  miniMapPanel = nullptr;
  mapPanelMask = mapPanelBorder = mapPanel = miniMapPanelImage = nullptr;
  mapPanelRect = mapPanelMaskRect = nullptr;
  auto* mask = game_object().get_component_in_children<engine::Mask>();
  if (!mask) {
    engine().log().error("MiniMapController on " + game_object().path() +
                         ": no masking element among its children");
    return;
  }
  engine::SceneObject& maskObject = mask->game_object();
  mapPanelMask = maskObject.get_component<engine::Image>();
  mapPanelMaskRect = maskObject.get_component<engine::RectTransform>();
  if (engine::SceneObject* border = maskObject.parent())
    mapPanelBorder = border->get_component<engine::Image>();
  if (maskObject.child_count() > 0) {
    miniMapPanel = &maskObject.child(0);
    mapPanel = miniMapPanelImage = miniMapPanel->get_component<engine::Image>();
    mapPanelRect = miniMapPanel->get_component<engine::RectTransform>();
  }
}

void MiniMapController::on_enable() {
  ownerIconMap.clear();
  find_panel_parts();
  if (mapPanel) mapColor = mapPanel->color;
  if (mapPanelBorder) mapBorderColor = mapPanelBorder->color;
  if (!mapCamera) mapCamera = game_object().get_component_in_children<engine::Camera>();
  if (mapCamera) mapCamera->culling_mask = minimapLayers;
  if (mapPanelRect && mapPanelMaskRect)
    mapPanelRect->set_anchored_position(mapPanelMaskRect->anchored_position());
  res = screen_size(engine());
  if (miniMapPanelImage) miniMapPanelImage->set_enabled(!showBackground);
  SetupRenderTexture();
}

void MiniMapController::SetupRenderTexture() {
  release_texture();
  if (!mapPanelMaskRect) return;
  const glm::vec2 size = mapPanelMaskRect->size();
  auto texture =
      std::make_unique<engine::RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y), 24);
  texture->create();
  if (mapMaterial) mapMaterial->main_texture = texture.get();
  if (mapCamera) mapCamera->target_texture = texture.get();
  // Assigned after the new one is hooked up, so nothing ever points at the freed old texture.
  renderTex = std::move(texture);
  if (miniMapPanel) {
    miniMapPanel->set_active(false);
    miniMapPanel->set_active(true);
  }
}

void MiniMapController::late_update() {
  if (mapPanelMask) mapPanelMask->sprite = miniMapMask;
  if (mapPanelBorder) {
    mapPanelBorder->sprite = miniMapBorder;
    mapPanelBorder->transform().set_local_scale(miniMapScale);
  }
  mapColor.a = miniMapOpacity;
  mapBorderColor.a = miniMapOpacity;
  if (mapPanelBorder) mapPanelBorder->color = mapBorderColor;
  if (mapPanel) mapPanel->color = mapColor;
  if (mapPanelMaskRect) {
    // A mask already rounded to whole pixels rounds to itself.
    if (const glm::vec2 s = mapPanelMaskRect->size(); !mask_rounded_ || s != mask_size_) {
      set_size(*mapPanelMaskRect, {round_half_even(s.x), round_half_even(s.y)});
      mask_size_ = mapPanelMaskRect->size();
      mask_rounded_ = mask_size_.x == std::round(mask_size_.x) && mask_size_.y == std::round(mask_size_.y);
    }
    if (mapPanelRect) {
      place_panel();
      set_size(*mapPanelRect, mapPanelMaskRect->size());
    }
  }
  if (miniMapPanelImage) miniMapPanelImage->set_enabled(!showBackground);
  const glm::vec2 now = screen_size(engine());
  if (now != res) {
    SetupRenderTexture();
    res = now;
  }
  const bool camera_was_placed = camera_placed_;
  SetCam();
  place_icons_afresh(camera_placed_ && !camera_was_placed);
}

// Icons are placed through the map camera as it stood at the start of the step. Those placed before the
// camera was first brought over the car, and those registered since (placed through the camera and their
// owner as they were then, before a car was put on its grid slot) are placed again as the frame is drawn,
// or the first pictures show them at the map's edges. An icon that is not shown (the map is hidden during
// the race's intro) waits until it shows: placing it every frame of the intro was most of the intro's cost.
void MiniMapController::place_icons_afresh(bool all) {
  if (!all && !new_icons_) return;
  new_icons_ = false;
  for (const Icon& icon : icons_) {
    if (icon.life.expired()) continue;
    MapObject& m = *icon.map_object;
    if (m.game_object().marked_for_destruction()) continue;
    const bool is_new = !m.runs_per_frame();
    if (!all && !is_new) continue;
    new_icons_ = new_icons_ || is_new;  // placed again until its own step runs
    if (!m.game_object().active_in_hierarchy()) continue;  // not shown, so still new: placed once it shows
    if (m.owner_exists()) m.SetPositionAndRotation();
  }
}

// The panel over the mask, placed again only when the mask or the panel's parent moved or something else
// moved the panel: placing it where it is works out the same local position every frame.
void MiniMapController::place_panel() {
  const engine::Transform& mask = mapPanelMaskRect->game_object().transform();
  engine::Transform& panel = mapPanelRect->game_object().transform();
  const engine::SceneObject* parent_object = mapPanelRect->game_object().parent();
  const engine::Transform* parent = parent_object ? &parent_object->transform() : nullptr;
  const glm::vec3 at = mask.position();
  if (parent) parent->position();  // composed, so that its count vouches for what it holds
  PanelKey key{mask.changes(), parent, parent ? parent->changes() : 0};
  if (panel_placed_ && key == panel_key_ && panel.local_position() == panel_local_) return;
  panel.set_position(at);
  panel_key_ = key;
  panel_local_ = panel.local_position();
  panel_placed_ = true;
}

void MiniMapController::SetCam() {
  if (!mapCamera) return;
  mapCamera->orthographic_size = camSize;
  mapCamera->far_clip = camFarClip;
  if (!target) {
    if (GameManager* gm = GameManager::instance; gm && gm->playerCar_inScene)
      target = &gm->playerCar_inScene->transform();
    if (!target) return;
  }
  camera_placed_ = true;
  engine::Transform& cam = mapCamera->game_object().transform();
  const glm::quat turn = target->rotation();
  if (rotateWithTarget && turn.x == 0.0f && turn.z == 0.0f) {
    // A target that only turns about y (a car on the ground) already holds its yaw as the half turn
    // that the angles would be turned back into: only the map's own tilt needs sines, when it changes.
    cam.set_rotation(glm::normalize(glm::quat(turn.w, 0.0f, turn.y, 0.0f) * tilt()));
  } else {
    cam.set_euler_angles(rotateWithTarget ? target->euler_angles() + rotationOfCam : rotationOfCam);
  }
  cam.set_position(target->position() + cameraOffset);
}

// The map camera's turn on top of the target's yaw, in the angles' order: y, then x, then z.
glm::quat MiniMapController::tilt() const {
  if (!tilt_known_ || tilt_of_ != rotationOfCam) {
    const glm::vec3 r = glm::radians(rotationOfCam);
    tilt_ = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
            glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    tilt_of_ = rotationOfCam;
    tilt_known_ = true;
  }
  return tilt_;
}

const engine::SceneObject* MiniMapController::shape_object() const {
  // An expired object may have left its transform's address to a new one, which is looked up afresh.
  if (shapeColliderGO != shape_key_ || shape_life_.expired()) {
    shape_key_ = shapeColliderGO;
    shape_ = engine::owner_of(engine(), shapeColliderGO);
    shape_life_ = shape_ ? shape_->lifetime() : std::weak_ptr<const void>();
  }
  return shape_;
}

const engine::Collider2D* MiniMapController::shape_collider() const {
  const engine::SceneObject* shape = shape_object();
  const std::uint64_t version = game_object().engine().structure_version();
  if (shape != collider_of_ || version != collider_version_) {
    collider_ = shape ? shape->get_component<engine::Collider2D>() : nullptr;
    circle_ = dynamic_cast<const engine::CircleCollider2D*>(collider_);
    collider_of_ = shape;
    collider_version_ = version;
  }
  return collider_;
}

MapObject::Border MiniMapController::border(const engine::SceneObject& panel) const {
  MapObject::Border b;
  b.shape = shape_object();
  if (!b.shape) return b;
  const engine::Collider2D* collider = shape_collider();
  if (collider && collider->is_active_and_enabled()) {
    b.collider = collider;
    if (circle_) b.disc = circle_->disc();
  }
  const auto& all = engine::Physics2D::colliders(game_object().engine());
  b.alone = all.size() == 1 && all.front() == collider;
  b.toward = glm::vec2(panel.transform().position());
  return b;
}

void MiniMapController::forget(const MapObject* icon) {
  std::erase_if(icons_, [icon](const Icon& i) { return i.map_object == icon; });
}

void MiniMapController::fixed_update() {
  if (icons_.empty() || !mapCamera || !miniMapPanel || !mapPanelRect) return;
  MapObject::Step step;
  step.screen = mapCamera->screen_map();
  if (!step.screen) return;  // a perspective map camera: each icon sees to itself
  step.camera = mapCamera;
  step.panel = miniMapPanel;
  step.panel_rect = mapPanelRect;
  step.panel_size = mapPanelRect->size();
  step.panel_half = step.panel_size * 0.5f;
  step.target = target;
  if (target) {
    step.target_position = target->position();
    const glm::quat turn = target->local_rotation();
    for (int axis = 1; axis <= 2; ++axis)
      step.target_halves[axis] = MapObject::half_turn(turn, axis, step.target_half[axis]);
  }
  step.with_target = rotateWithTarget;
  step.camera_z = rotationOfCam.z;
  step.border = border(*miniMapPanel);
  const engine::Transform& panel = miniMapPanel->transform();
  step.border.panel_position = panel.position();
  step.border.panel_rotation = panel.rotation();
  step.border.panel_inverse = glm::inverse(step.border.panel_rotation);
  step.border.upright = step.border.panel_rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  step.border.panel_scale = panel.lossy_scale();
  step.border.pose_known = true;
  for (const Icon& icon : icons_) {
    if (icon.life.expired()) continue;
    MapObject& m = *icon.map_object;
    // Only icons whose own step runs now: one that has not had its first frame waits for it.
    if (m.runs_per_frame() && !m.game_object().marked_for_destruction()) m.place(step);
  }
}

MapObject* MiniMapController::RegisterMapObject(engine::SceneObject* owner, MiniMapEntity mme) {
  if (!owner) return nullptr;
  // A second registration of one owner replaces its icon rather than leaving the first one untracked.
  if (auto it = ownerIconMap.find(owner); it != ownerIconMap.end()) destroy_icon(*it->second);
  engine::SceneObject& icon =
      engine().instantiate(iconPref, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto& mmo = icon.add_component<MapObject>();
  std::erase_if(icons_, [](const Icon& i) { return i.life.expired(); });
  icons_.push_back({&mmo, icon.lifetime()});
  new_icons_ = true;
  mmo.SetMiniMapEntityValues(this, std::move(mme), owner, mapCamera, miniMapPanel);
  shape_object();  // found now, so that no icon's first step near the border looks it up
  ownerIconMap[owner] = &icon;
  return &mmo;
}

void MiniMapController::UnregisterMapObject(MapObject* /*mmo*/, engine::SceneObject* owner) {
  auto it = ownerIconMap.find(owner);
  if (it == ownerIconMap.end()) return;
  destroy_icon(*it->second);
  ownerIconMap.erase(it);
}

void MiniMapController::release_texture() {
  if (renderTex && renderTex->is_created()) renderTex->release();
}

void MiniMapController::on_disable() {
  release_texture();
}

void MiniMapController::on_destroy() {
  release_texture();
  // The texture goes with this component; a camera or material that outlives it must not keep it.
  if (renderTex) {
    if (mapCamera && mapCamera->target_texture == renderTex.get()) mapCamera->target_texture = nullptr;
    if (mapMaterial && mapMaterial->main_texture == renderTex.get()) mapMaterial->main_texture = nullptr;
  }
}

const engine::ClassInfo& MiniMapController::info() {
  using M = MiniMapController;
  const auto object = [](const M& m, const engine::Transform* t) { return engine::owner_of(m.engine(), t); };
  const auto sprite = [](const engine::Sprite* s) { return s ? engine::Value(s->name) : engine::Value(); };
  static const engine::ClassInfo ci =
      engine::ClassBuilder<M>("MiniMapController")
          .op("SetupRenderTexture", &M::SetupRenderTexture)
          .op("SetCam", &M::SetCam)
          .op("UnregisterMapObject", &M::UnregisterMapObject)
          .field("enabled", [](const M& m) { return m.enabled(); })
          .field("shapeColliderGO", [object](const M& m) { return object(m, m.shapeColliderGO); })
          .field("renderTex",
                 [](const M& m) {
                   if (!m.renderTex) return engine::Value();
                   return engine::Value(engine::ValueList{m.renderTex->width(), m.renderTex->height(),
                                                          m.renderTex->depth(), m.renderTex->is_created()});
                 })
          .field(
              "mapMaterial",
              [](const M& m) { return m.mapMaterial ? engine::Value(m.mapMaterial->name) : engine::Value(); })
          .field("iconPref", [](const M& m) { return m.iconPref.name; })
          .field("mapCamera", &M::mapCamera)
          .field("target", [object](const M& m) { return object(m, m.target); })
          .field("minimapLayers", &M::minimapLayers)
          .field("showBackground", &M::showBackground)
          .field("miniMapMask", [sprite](const M& m) { return sprite(m.miniMapMask); })
          .field("miniMapBorder", [sprite](const M& m) { return sprite(m.miniMapBorder); })
          .field("miniMapOpacity", &M::miniMapOpacity)
          .field("miniMapScale", &M::miniMapScale)
          .field("cameraOffset", &M::cameraOffset)
          .field("camSize", &M::camSize)
          .field("camFarClip", &M::camFarClip)
          .field("rotationOfCam", &M::rotationOfCam)
          .field("rotateWithTarget", &M::rotateWithTarget)
          .field("ownerIconMap",
                 [](const M& m) {
                   // By creation order, so the printout is the same on every run.
                   std::vector<std::pair<engine::SceneObject*, engine::SceneObject*>> entries(
                       m.ownerIconMap.begin(), m.ownerIconMap.end());
                   std::sort(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return a.first->id() < b.first->id(); });
                   engine::ValueList out;
                   for (const auto& [owner, icon] : entries) out.push_back(engine::ValueList{owner, icon});
                   return out;
                 })
          .field("res", &M::res)
          .build();
  return ci;
}

}  // namespace game
