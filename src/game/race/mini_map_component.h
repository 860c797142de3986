#pragma once
// Puts its object on the minimap: while enabled, the map in "CanvasMiniMap" shows an icon for it.
#include <glm/glm.hpp>
#include <memory>

#include "engine/component.h"
#include "engine/sprite.h"
#include "game/race/mini_map_entity.h"

namespace game {

class MapObject;
class MiniMapController;

class MiniMapComponent : public engine::Component {
 public:
  MiniMapComponent() = default;
  // The settings in field order. An object already alive registers as the component is added, so
  // settings must be in place by then.
  MiniMapComponent(const engine::Sprite* iconSprite, glm::vec2 iconSize, bool rotate, glm::vec3 up,
                   float rotation, bool clamp, float distance)
      : icon(iconSprite),
        size(iconSize),
        rotateWithObject(rotate),
        upAxis(up),
        initialIconRotation(rotation),
        clampIconInBorder(clamp),
        clampDistance(distance) {}

  const engine::Sprite* icon = nullptr;
  glm::vec2 size{20.0f, 20.0f};  // pixels
  bool rotateWithObject = false;
  glm::vec3 upAxis{0.0f, 1.0f, 0.0f};
  float initialIconRotation = 0.0f;  // degrees
  bool clampIconInBorder = true;
  float clampDistance = 100.0f;  // world units from the map's target

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  void unregister();

  MiniMapController* miniMapController = nullptr;
  std::weak_ptr<const void> controllerLife;
  MiniMapEntity mme;
  MapObject* mmo = nullptr;
};

}  // namespace game
