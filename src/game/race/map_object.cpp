#include "game/race/map_object.h"

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/physics_2d.h"
#include "game/race/mini_map_controller.h"

namespace game {

void MapObject::SetMiniMapEntityValues(MiniMapController* controller, MiniMapEntity entity,
                                       engine::SceneObject* o, engine::Camera* cam, engine::SceneObject* p) {
  mmc = controller;
  mmc_life = controller ? controller->lifetime() : std::weak_ptr<const void>();
  mme = std::move(entity);
  owner = o;
  owner_life = o ? o->lifetime() : std::weak_ptr<const void>();
  mapCamera = cam;
  panel = p;
  iconImage = game_object().get_component<engine::Image>();
  iconRect = game_object().get_component<engine::RectTransform>();
  if (!iconRect) iconRect = &game_object().add_component<engine::RectTransform>();
  if (iconImage) iconImage->sprite = mme.icon;
  iconRect->size_delta = mme.size;
  panelRect = panel ? panel->get_component<engine::RectTransform>() : nullptr;
  miniMapTarget = controller ? controller->target : nullptr;
  SetPositionAndRotation();
}

bool MapObject::owner_exists() const {
  // The owner may already be freed, so its lifetime is asked before the owner is; a new object at the
  // same address has a lifetime of its own.
  return owner && !owner_life.expired() && !owner->marked_for_destruction();
}

void MapObject::fixed_update() {
  if (!owner_exists() || !map_exists()) {
    engine().destroy(game_object());
    return;
  }
  SetPositionAndRotation();
}

void MapObject::SetPositionAndRotation() {
  // Placed on the panel once; only something that moved the icon elsewhere makes it move back.
  if (panel && game_object().parent() != panel) game_object().set_parent(panel, false);
  SetPosition();
  SetRotation();
}

void MapObject::SetPosition() {
  if (!mapCamera || !owner || !panelRect) return;
  const glm::vec3 world = owner->transform().position();
  screenPos = mapCamera->world_to_screen_point(world);
  // The texture's origin is its lower-left corner; the icon's is the panel's centre.
  iconRect->set_anchored_position(glm::vec2(screenPos) - panelRect->size() * 0.5f);
  const engine::Transform* target = map_exists() ? mmc->target : nullptr;
  if (mme.clampInBorder && target && glm::distance(world, target->position()) < mme.clampDist)
    ClampIconColliderWise();
}

void MapObject::ClampIconColliderWise() {
  if (!map_exists() || !panel) return;
  const engine::SceneObject* shape = mmc->shape_object();
  if (!shape) return;
  const glm::vec2 from(transform().position());
  const glm::vec2 to(panel->transform().position());
  const auto hit = engine::Physics2D::raycast_first(
      engine(), from, to - from, engine::Physics2D::infinity,
      [shape](const engine::Collider2D& c) { return c.game_object().name() == shape->name(); });
  if (hit) transform().set_position({hit->point.x, hit->point.y, 0.0f});
}

void MapObject::SetRotation() {
  if (!owner) return;
  const glm::vec3& up = mme.upAxis;
  int axis = -1;
  if (std::abs(up.y) == 1.0f)
    axis = 1;
  else if (std::abs(up.z) == 1.0f)
    axis = 2;
  else if (std::abs(up.x) == 1.0f)
    axis = 0;
  if (axis < 0) return;
  const float a = up[axis];
  // Only the angle used is converted; the car reads the same one in its next step and finds it kept.
  const float theta = owner->transform().local_euler_angle(axis);
  const bool withTarget = map_exists() && mmc->rotateWithTarget;
  float z = 0.0f;
  if (mme.rotateWithObject && withTarget) {
    // Icons usually register before the race controller names the target; the map's live target
    // stands in then.
    const engine::Transform* t = miniMapTarget ? miniMapTarget : mmc->target;
    const float phi = t ? t->local_euler_angle(axis) : 0.0f;
    z = a * (phi - mmc->rotationOfCam.z - theta) + mme.rotation;
  } else if (mme.rotateWithObject) {
    z = mme.rotation - a * theta;
  } else {
    z = transform().local_euler_angle(axis) + mme.rotation;
  }
  transform().set_local_euler_angles({0.0f, 0.0f, z});
}

const engine::ClassInfo& MapObject::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<MapObject>("MapObject")
          .op("SetPositionAndRotation", &MapObject::SetPositionAndRotation)
          .op("SetPosition", &MapObject::SetPosition)
          .op("SetRotation", &MapObject::SetRotation)
          .op("ClampIconColliderWise", &MapObject::ClampIconColliderWise)
          .field("owner", [](const MapObject& m) { return m.owner_exists() ? m.owner : nullptr; })
          .field("screenPos", &MapObject::screenPos)
          .field("anchored_position",
                 [](const MapObject& m) {
                   return m.iconRect ? m.iconRect->anchored_position() : glm::vec2(0.0f);
                 })
          .build();
  return ci;
}

}  // namespace game
