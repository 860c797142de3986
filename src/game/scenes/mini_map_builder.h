#pragma once
// The race HUD's minimap: "CanvasMiniMap" with its controller, the border (image and circular border
// collider) > mask > panel chain, the top-down map camera and the icon template; and the tracking
// component every car carries.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/sprite.h"

namespace engine {
class SceneObject;
}

namespace game {

class MiniMapComponent;
class MiniMapController;

struct MiniMapLayout {
  glm::vec2 size{300.0f, 300.0f};  // the map's frame, pixels
  glm::vec2 anchor{1.0f, 1.0f};    // where in the HUD the frame hangs: (1, 1) is the top right corner
  glm::vec2 anchored_position{-170.0f, -170.0f};  // the frame's centre from that anchor
  const engine::Sprite* mask = nullptr;
  const engine::Sprite* border = nullptr;
  std::int32_t layers = -1;  // what the map camera renders; every layer
};

struct MiniMapIcon {
  const engine::Sprite* sprite = nullptr;
  glm::vec2 size{20.0f, 20.0f};
  bool rotate_with_object = false;
  float initial_rotation = 0.0f;
  bool clamp_in_border = true;
  float clamp_distance = 100.0f;
};

namespace mini_map_builder {

// Builds the minimap under `hud` and returns its controller; the caller keeps it in
// GameManager.miniMap. The controller's target is left empty for the race controller to set.
MiniMapController* build(engine::SceneObject& hud, const MiniMapLayout& layout = {});
// Puts `car` on the map with this icon; the map must already be in the scene.
MiniMapComponent& track(engine::SceneObject& car, const MiniMapIcon& icon);

}  // namespace mini_map_builder

}  // namespace game
