#pragma once
// Places the field at race set-up: finds the active track's AI route, creates the opponents on their
// grid slots with randomly drawn models, then the player's car on the last slot.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace platform {
class WaypointRoute;
}

namespace game {

class CarSpawner : public engine::Component {
 public:
  platform::WaypointRoute* waypointsContainer = nullptr;

  void GetWay_Point();
  void Spawn_Vehicles();
  void Go();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 private:
  engine::SceneObject* track() const;

  std::vector<engine::SceneObject*> ai_Pos;
  engine::SceneObject* playerPos = nullptr;
  engine::SceneObject* temp = nullptr;
  std::int32_t x = 1;
};

}  // namespace game
