#pragma once
// One icon on the minimap panel: every physics step it moves to where the map camera sees its owner,
// is held inside the map's border near the map's target, and turns as its entity asks. It destroys
// itself once its owner (or its map) no longer exists.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/camera.h"
#include "engine/collider_2d.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "game/race/mini_map_entity.h"

namespace game {

class MiniMapController;

class MapObject : public engine::Component {
 public:
  // What the map's border looks like to a clamped icon in one physics step.
  struct Border {
    const engine::SceneObject* shape = nullptr;    // the border's object: its colliders can be hit
    const engine::Collider2D* collider = nullptr;  // its first 2D collider, when active and enabled
    bool alone = false;                            // no other 2D collider in the run
    glm::vec2 toward{0.0f};                        // the panel's world xy, where clamped icons are cast to
    // The panel's world pose, for putting an icon on it at a world point as Transform::set_position
    // would; none: set_position itself.
    bool pose_known = false;
    glm::vec3 panel_position{0.0f};
    glm::quat panel_inverse{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 panel_scale{1.0f};
  };
  // What every icon of one map shares in a physics step, worked out once by the map.
  struct Step {
    const engine::Camera* camera = nullptr;
    const glm::mat3x4* screen = nullptr;  // the camera's world-to-pixels map
    const engine::SceneObject* panel = nullptr;
    const engine::RectTransform* panel_rect = nullptr;
    glm::vec2 panel_size{0.0f};
    const engine::Transform* target = nullptr;  // the map's target, and where it is
    glm::vec3 target_position{0.0f};
    bool with_target = false;  // the map turns with its target
    float camera_z = 0.0f;     // the map's own turn about z, degrees
    Border border;
  };

  // Places and turns the icon for this step as its own step would, and keeps that step from doing it
  // again; false (nothing done) when the icon must see to itself: its owner is gone, something moved
  // it off the panel, or it belongs to another camera or panel.
  bool place(const Step& step);

  void SetMiniMapEntityValues(MiniMapController* controller, MiniMapEntity mme, engine::SceneObject* owner,
                              engine::Camera* cam, engine::SceneObject* panel);
  void SetPositionAndRotation();
  bool owner_exists() const;  // the tracked object is still there
  void SetPosition();
  void SetRotation();
  void ClampIconColliderWise();

  engine::SceneObject* tracked() const { return owner; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void fixed_update() override;
  void on_destroy() override;

 private:
  bool map_exists() const { return mmc && !mmc_life.expired(); }
  int turn_axis() const;  // the owner's axis the icon turns with, or -1
  bool turn_by_halves(int axis, float a, bool withTarget, const engine::Transform* target, float camera_z);
  void turn(bool withTarget);
  void clamp(const Border& border);

  MiniMapEntity mme;
  MiniMapController* mmc = nullptr;
  std::weak_ptr<const void> mmc_life;
  engine::SceneObject* owner = nullptr;
  std::weak_ptr<const void> owner_life;  // the owner may be freed before this icon hears of it
  engine::Camera* mapCamera = nullptr;
  engine::Image* iconImage = nullptr;
  engine::RectTransform* iconRect = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::RectTransform* panelRect = nullptr;
  glm::vec3 screenPos{0.0f};
  engine::Transform* miniMapTarget = nullptr;  // the map's target when registered
  int axis_ = -1;
  bool placed_ = false;  // by the map, in the step now under way
  // The cosine and sine of half the constant part of the icon's turn, and the degrees they are for.
  bool fixed_known_ = false;
  float fixed_degrees_ = 0.0f;
  glm::vec2 fixed_half_{1.0f, 0.0f};
};

}  // namespace game
