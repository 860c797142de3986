#pragma once
// The race minimap: a top-down camera over the target renders into a texture that a masked panel shows,
// and every registered object gets an icon on that panel. Lives on the HUD object "CanvasMiniMap", whose
// children hold border (image, 2D border collider) > mask (image, Mask) > panel (image) and the camera.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/circle_collider_2d.h"
#include "engine/collider_2d.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/material.h"
#include "engine/prefab.h"
#include "engine/rect_transform.h"
#include "engine/render_texture.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/transform.h"
#include "game/race/map_object.h"
#include "game/race/mini_map_entity.h"

namespace game {

class MiniMapController : public engine::Component {
 public:
  engine::Transform* shapeColliderGO = nullptr;      // the border's 2D collider object
  std::unique_ptr<engine::RenderTexture> renderTex;  // made at every enable and screen-size change
  engine::Material* mapMaterial = nullptr;           // the panel's material; shows renderTex
  std::vector<MiniMapEntity> miniMapEntities;        // not used
  engine::Prefab iconPref;                           // one icon: a RectTransform and an Image
  engine::Camera* mapCamera = nullptr;               // empty: the first camera among the children
  engine::Transform* target = nullptr;               // empty: the race controller's player car
  std::int32_t minimapLayers = -1;                   // every layer
  bool showBackground = false;
  const engine::Sprite* miniMapMask = nullptr;
  const engine::Sprite* miniMapBorder = nullptr;
  float miniMapOpacity = 1.0f;
  glm::vec3 miniMapScale{1.0f, 1.0f, 1.0f};
  glm::vec3 cameraOffset{0.0f, 7.5f, 0.0f};
  float camSize = 15.0f;  // half the map's height, world units
  float camFarClip = 1000.0f;
  glm::vec3 rotationOfCam{90.0f, 0.0f, 0.0f};  // degrees; looking straight down
  bool rotateWithTarget = true;
  std::map<engine::SceneObject*, engine::SceneObject*> ownerIconMap;  // tracked object -> its icon

  void SetupRenderTexture();
  void SetCam();
  // A new icon on the panel for `owner`; the icon's MapObject, or nullptr without an owner.
  MapObject* RegisterMapObject(engine::SceneObject* owner, MiniMapEntity mme);
  void UnregisterMapObject(MapObject* mmo, engine::SceneObject* owner);

  engine::SceneObject* panel() const { return miniMapPanel; }
  // The object of shapeColliderGO, or nullptr; found again only when the field or that object changed.
  const engine::SceneObject* shape_object() const;
  // The first 2D collider of that object, or nullptr; found again only when the object or the tree changed.
  const engine::Collider2D* shape_collider() const;
  // The border as clamped icons on `panel` see it now.
  MapObject::Border border(const engine::SceneObject& panel) const;
  // An icon going away: the map no longer places it.
  void forget(const MapObject* icon);

  // Expires with this controller. Tracked objects and icons can outlive the map for a moment when a
  // scene unloads, and must not call into it then.
  std::weak_ptr<const void> lifetime() const { return life_; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  // Places every icon on the map for the physics step, with what they all share worked out once; an
  // icon's own step then finds itself placed. Icons come after the map in the tree, so each is placed at
  // the same point of the step as on its own.
  void fixed_update() override;
  void late_update() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  void find_panel_parts();
  struct Icon {
    MapObject* map_object = nullptr;
    std::weak_ptr<const void> life;  // its object's: an icon that never woke is freed without a word
  };
  std::vector<Icon> icons_;  // in order of registration
  void place_panel();
  void place_icons_afresh(bool all);
  glm::quat tilt() const;
  void release_texture();

  engine::SceneObject* miniMapPanel = nullptr;
  engine::Image* mapPanelMask = nullptr;
  engine::Image* mapPanelBorder = nullptr;
  engine::Image* mapPanel = nullptr;
  engine::RectTransform* mapPanelRect = nullptr;
  engine::RectTransform* mapPanelMaskRect = nullptr;
  engine::Image* miniMapPanelImage = nullptr;
  engine::Color mapColor = engine::Color::white;
  engine::Color mapBorderColor = engine::Color::white;
  glm::vec2 res{0.0f};         // screen pixels the texture was made for
  bool mask_rounded_ = false;  // the mask's size is mask_size_, in whole pixels
  glm::vec2 mask_size_{0.0f};
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  mutable const engine::Transform* shape_key_ = nullptr;
  mutable const engine::SceneObject* shape_ = nullptr;
  mutable std::weak_ptr<const void> shape_life_;
  // What the panel was last placed from: the counts of the mask's and the panel's parent's transforms.
  struct PanelKey {
    std::uint64_t mask = 0;
    const engine::Transform* parent = nullptr;
    std::uint64_t parent_changes = 0;
    bool operator==(const PanelKey&) const = default;
  };
  bool panel_placed_ = false;
  PanelKey panel_key_;
  glm::vec3 panel_local_{0.0f};
  mutable bool tilt_known_ = false;
  bool new_icons_ = false;      // some icon has not yet had a step of its own
  bool camera_placed_ = false;  // the camera has been over its target
  mutable glm::vec3 tilt_of_{0.0f};
  mutable glm::quat tilt_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable const engine::SceneObject* collider_of_ = nullptr;
  mutable std::uint64_t collider_version_ = 0;
  mutable const engine::Collider2D* collider_ = nullptr;
  mutable const engine::CircleCollider2D* circle_ = nullptr;  // the same collider when it is a circle
};

}  // namespace game
