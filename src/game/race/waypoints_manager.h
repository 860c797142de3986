#pragma once
// A track's waypoint chain for the ranking: every active descendant, depth first, rebuilt each frame.
#include <vector>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class WaypointsManager : public engine::Component {
 public:
  static WaypointsManager* instance;

  std::vector<engine::SceneObject*> waypoints;

  void ResetWaypoints();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void update() override { ResetWaypoints(); }
  void on_destroy() override;
};

}  // namespace game
