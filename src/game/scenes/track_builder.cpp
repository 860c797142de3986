/*
 * Turns one TrackSpec into a tree of scene objects under the given parent. Each positioned object
 * comes from place, and gate adds a box collider sized from the same placement. The waypoints,
 * grid slots and checkpoints hang under containers of their own, while the finish line and the
 * pickups hang directly under the track root. The root is switched off as the last step and
 * returned, so the track stays hidden until someone activates it.
 */
#include "game/scenes/track_builder.h"

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sphere_collider.h"
#include "game/content/content.h"
#include "game/race/check_point.h"
#include "game/race/check_points_container.h"
#include "game/race/finish_script.h"
#include "game/race/waypoints_manager.h"
#include "platform/vehicle/waypoint_route.h"

namespace game {

namespace {

engine::SceneObject& place(engine::Engine& e, const std::string& name, const Placement& p,
                           engine::SceneObject& parent) {
  engine::SceneObject& o = e.create_object(name, &parent);
  // The position and the yaw (set_euler_angles({0, yaw, 0}) to the bit) set together: one marking.
  o.transform().set_pose({p.x, 0.0f, p.z}, engine::quat_from_yaw(p.yaw));
  return o;
}

// The height is fixed at 6; only the width and depth come from the placement.
void gate(engine::SceneObject& o, const Placement& p) {
  o.add_component<engine::BoxCollider>(glm::vec3(p.width, 6.0f, p.depth));
}

}  // namespace

engine::SceneObject& track_builder::build(engine::Engine& e, const TrackSpec& layout,
                                          engine::SceneObject& parent) {
  engine::SceneObject& track = e.create_object(layout.name, &parent);

  engine::SceneObject& route = e.create_object("Waypoints Container", &track);
  route.add_component<platform::WaypointRoute>().roadWidth = layout.road_width;
  route.add_component<WaypointsManager>();
  // Names carry the index in the layout, so the first entry becomes "Waypoint 0"; an empty list
  // leaves the route without children.
  for (std::size_t i = 0; i < layout.waypoints.size(); ++i)
    place(e, "Waypoint " + std::to_string(i), layout.waypoints[i], route);

  engine::SceneObject& grid = e.create_object("Transforms", &track);
  for (std::size_t i = 0; i < layout.grid.size(); ++i)
    place(e, "Slot " + std::to_string(i), layout.grid[i], grid);

  engine::SceneObject& finish = place(e, "FinishLine", layout.finish, track);
  gate(finish, layout.finish);
  auto& line = finish.add_component<FinishScript>();
  engine::SceneObject& finish_cam = e.create_object("FinishCamera", &finish);
  finish_cam.add_component<engine::Camera>();
  // The camera is a child of the finish line, so this offset is relative to the line and turns
  // with its yaw.
  finish_cam.transform().set_local_position({12.0f, 4.0f, 8.0f});
  finish_cam.set_active(false);
  line.finishCam = &finish_cam;

  engine::SceneObject& gates = e.create_object("CheckPoints", &track);
  gates.add_component<CheckPointsContainer>();
  for (std::size_t i = 0; i < layout.checkpoints.size(); ++i) {
    engine::SceneObject& cp = place(e, "CheckPoint " + std::to_string(i), layout.checkpoints[i], gates);
    gate(cp, layout.checkpoints[i]);
    cp.add_component<CheckPoint>();
  }

  for (std::size_t i = 0; i < layout.nos.size(); ++i) {
    engine::SceneObject& pickup = place(e, "NOS " + std::to_string(i), layout.nos[i], track);
    pickup.set_tag("NOS");
    // Unlike the gates, each pickup has a radius of its own from the layout.
    pickup.add_component<engine::SphereCollider>().radius = layout.nos[i].radius;
  }

  track.set_active(false);
  return track;
}

}  // namespace game
