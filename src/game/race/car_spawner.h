#pragma once
// Places the field at race set-up: finds the active track's AI route, creates the opponents on their
// grid slots with randomly drawn models, then the player's car on the last slot. A field larger than the
// track's grid gets extra slots laid out behind it, row after row, so every car starts on a slot of its
// own.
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
  // Adds slots under `grid` until it holds `count`.
  void lay_extra_slots(engine::SceneObject& grid, std::size_t count);

  std::vector<engine::SceneObject*> ai_Pos;
  engine::SceneObject* playerPos = nullptr;
  engine::SceneObject* temp = nullptr;
  std::int32_t x = 1;
};

}  // namespace game
