#pragma once
// One icon on the minimap panel: every physics step it moves to where the map camera sees its owner,
// is held inside the map's border near the map's target, and turns as its entity asks. It destroys
// itself once its owner (or its map) no longer exists.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/camera.h"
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
  void SetMiniMapEntityValues(MiniMapController* controller, MiniMapEntity mme, engine::SceneObject* owner,
                              engine::Camera* cam, engine::SceneObject* panel);
  void SetPositionAndRotation();
  void SetPosition();
  void SetRotation();
  void ClampIconColliderWise();

  engine::SceneObject* tracked() const { return owner; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void fixed_update() override;

 private:
  bool owner_exists() const;
  bool map_exists() const { return mmc && !mmc_life.expired(); }
  int turn_axis() const;  // the owner's axis the icon turns with, or -1
  bool turn_by_halves(int axis, float a, bool withTarget, const engine::Transform* target);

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
  // The cosine and sine of half the constant part of the icon's turn, and the degrees they are for.
  bool fixed_known_ = false;
  float fixed_degrees_ = 0.0f;
  glm::vec2 fixed_half_{1.0f, 0.0f};
};

}  // namespace game
