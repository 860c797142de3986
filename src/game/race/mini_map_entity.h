#pragma once
// The icon settings of one tracked object, as its MiniMapComponent hands them to the map.
#include <glm/glm.hpp>
#include <vector>

#include "engine/sprite.h"

namespace engine {
class SceneObject;
}

namespace game {

struct MiniMapEntity {
  bool showDetails = false;  // not used
  const engine::Sprite* icon = nullptr;
  bool rotateWithObject = true;
  glm::vec3 upAxis{0.0f};  // the tracked object's axis the icon turns with; one component of magnitude 1
  float rotation = 0.0f;   // degrees added to the icon's turn
  glm::vec2 size{0.0f};    // pixels
  bool clampInBorder = false;
  float clampDist = 0.0f;  // world units from the map's target within which the icon is held in the border
  std::vector<engine::SceneObject*> mapObjects;  // not used
};

}  // namespace game
