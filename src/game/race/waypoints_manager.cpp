/*
 * Flattens the active part of the object's tree into a list and caches it against two engine
 * version counters. Each update compares the counters and rebuilds only on a difference;
 * ResetWaypoints rebuilds at once.
 */
#include "game/race/waypoints_manager.h"

#include "engine/engine.h"

namespace game {

WaypointsManager* WaypointsManager::instance = nullptr;

void WaypointsManager::awake() {
  instance = this;
}

void WaypointsManager::on_destroy() {
  // A newer manager may already have registered itself and must stay registered.
  if (instance == this) instance = nullptr;
}

namespace {
void collect(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
  for (const auto& child : o.children()) {
    // Skipping here leaves out the whole subtree as well. Children A (holding A1) and B give A,
    // A1, B.
    if (!child->active_in_hierarchy()) continue;
    out.push_back(child.get());
    collect(*child, out);
  }
}
}  // namespace

void WaypointsManager::update() {
  const engine::Engine& e = engine();
  // The flag forces the first build even if both counters still equal their initial 0.
  if (collected_ && e.structure_version() == structure_ && e.activation_version() == activation_) return;
  ResetWaypoints();
}

void WaypointsManager::ResetWaypoints() {
  waypoints.clear();
  collect(game_object(), waypoints);
  collected_ = true;
  structure_ = engine().structure_version();
  activation_ = engine().activation_version();
}

const engine::ClassInfo& WaypointsManager::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<WaypointsManager>("WaypointsManager")
                                          .instance(&WaypointsManager::instance)
                                          .op("ResetWaypoints", &WaypointsManager::ResetWaypoints)
                                          .field("waypoints", &WaypointsManager::waypoints)
                                          .build();
  return ci;
}

}  // namespace game
