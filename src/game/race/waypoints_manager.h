#pragma once
// A track's waypoint chain for the ranking: every active descendant, depth first, rebuilt at the frame
// after the tree or what is active in it changed.
#include <cstdint>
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
  void update() override;
  void on_destroy() override;

 private:
  bool collected_ = false;
  std::uint64_t structure_ = 0;  // the engine's versions when the chain was collected
  std::uint64_t activation_ = 0;
};

}  // namespace game
