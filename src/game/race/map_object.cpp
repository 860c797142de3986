#include "game/race/map_object.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/collider_2d.h"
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
  axis_ = turn_axis();
  SetPositionAndRotation();
}

bool MapObject::owner_exists() const {
  // The owner may already be freed, so its lifetime is asked before the owner is; a new object at the
  // same address has a lifetime of its own.
  return owner && !owner_life.expired() && !owner->marked_for_destruction();
}

void MapObject::fixed_update() {
  if (placed_) {
    placed_ = false;  // the map has placed it this step
    return;
  }
  if (!owner_exists() || !map_exists()) {
    engine().destroy(game_object());
    return;
  }
  SetPositionAndRotation();
}

void MapObject::on_destroy() {
  if (map_exists()) mmc->forget(this);
}

bool MapObject::place(const Step& step) {
  if (!owner_exists() || !panelRect || panel != step.panel || mapCamera != step.camera ||
      game_object().parent() != panel)
    return false;
  const glm::vec3 world = owner->transform().position();
  screenPos = engine::Camera::map_point(*step.screen, world);
  // As SetPosition does, with what the map worked out for every icon.
  engine::Transform& self = game_object().transform();
  const glm::vec2 xy = (glm::vec2(screenPos) - step.panel_size * 0.5f) +
                       iconRect->anchor_reference_in(*step.panel_rect, step.panel_size);
  self.set_local_position({xy.x, xy.y, self.local_position().z});
  if (mme.clampInBorder && step.target && glm::distance(world, step.target_position) < mme.clampDist &&
      step.border.shape)
    clamp(step.border);
  if (mme.rotateWithObject && axis_ > 0) {
    const engine::Transform* t = step.with_target ? (miniMapTarget ? miniMapTarget : step.target) : nullptr;
    if (!turn_by_halves(axis_, mme.upAxis[axis_], step.with_target, t, step.camera_z)) turn(step.with_target);
  } else {
    turn(step.with_target);
  }
  placed_ = true;
  return true;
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
  if (!mme.clampInBorder || !map_exists()) return;
  const engine::Transform* target = mmc->target;
  if (target && glm::distance(world, target->position()) < mme.clampDist) ClampIconColliderWise();
}

void MapObject::ClampIconColliderWise() {
  if (!map_exists() || !panel) return;
  const Border border = mmc->border(*panel);
  if (border.shape) clamp(border);
}

void MapObject::clamp(const Border& border) {
  engine::Transform& self = game_object().transform();
  const glm::vec3 at = self.position();
  const glm::vec2 from(at);
  // A ray that starts inside the border's shape meets it where it starts, which would put the icon back
  // where it is (at z 0): only icons outside the shape need the ray.
  if (at.z == 0.0f && border.collider && border.collider->overlap_point(from)) return;
  std::optional<glm::vec2> point;
  if (border.alone && border.collider) {
    // The border alone can be hit: its own ray, as the general cast would work it out.
    const glm::vec2 direction = border.toward - from;
    const float length = glm::length(direction);
    if (!(length > 0.0f)) return;
    const glm::vec2 dir = direction / length;
    if (const auto t = border.collider->raycast(from, dir, engine::Physics2D::infinity))
      point = from + dir * *t;
  } else {
    const engine::SceneObject* shape = border.shape;
    const auto hit = engine::Physics2D::raycast_first(
        game_object().engine(), from, border.toward - from, engine::Physics2D::infinity,
        [shape](const engine::Collider2D& c) {
          return &c.game_object() == shape || c.game_object().name() == shape->name();
        });
    if (hit) point = hit->point;
  }
  if (!point) return;
  const glm::vec3 world{point->x, point->y, 0.0f};
  if (!border.pose_known) {
    self.set_position(world);
    return;
  }
  // Transform::set_position's own expressions, with the panel's inverse turn worked out once a step.
  const glm::vec3 s = border.panel_scale;
  const glm::vec3 local = border.panel_inverse * (world - border.panel_position);
  self.set_local_position(
      {s.x != 0 ? local.x / s.x : 0.0f, s.y != 0 ? local.y / s.y : 0.0f, s.z != 0 ? local.z / s.z : 0.0f});
}

namespace {

// A turn about one axis as the cosine and sine of its half angle.
struct HalfTurn {
  float c = 1.0f;
  float s = 0.0f;
  HalfTurn operator*(const HalfTurn& o) const { return {c * o.c - s * o.s, c * o.s + s * o.c}; }
  // The half turn of `sign` (+1 or -1) times this turn.
  HalfTurn times(float sign) const { return {c, sign < 0.0f ? -s : s}; }
};

// The half turn of a rotation about `axis` alone, or nothing. A turn about x alone reads back as other
// angles beyond 90 degrees, so only y and z are taken.
inline bool half_turn(const glm::quat& q, int axis, HalfTurn& out) {
  if (axis == 1 && q.x == 0.0f && q.z == 0.0f) {
    out = {q.w, q.y};
    return true;
  }
  if (axis == 2 && q.x == 0.0f && q.y == 0.0f) {
    out = {q.w, q.z};
    return true;
  }
  return false;
}

}  // namespace

int MapObject::turn_axis() const {
  const glm::vec3& up = mme.upAxis;
  if (std::abs(up.y) == 1.0f) return 1;
  if (std::abs(up.z) == 1.0f) return 2;
  if (std::abs(up.x) == 1.0f) return 0;
  return -1;
}

void MapObject::SetRotation() {
  turn(map_exists() && mmc->rotateWithTarget);
}

void MapObject::turn(bool withTarget) {
  if (!owner || axis_ < 0) return;
  const int axis = axis_;
  const float a = mme.upAxis[axis];
  // Icons usually register before the race controller names the target; the map's live target stands in
  // then.
  const engine::Transform* t = withTarget ? (miniMapTarget ? miniMapTarget : mmc->target) : nullptr;
  if (mme.rotateWithObject &&
      turn_by_halves(axis, a, withTarget, t, withTarget ? mmc->rotationOfCam.z : 0.0f))
    return;
  // Only the angle used is converted.
  const float theta = owner->transform().local_euler_angle(axis);
  float z = 0.0f;
  if (mme.rotateWithObject && withTarget) {
    const float phi = t ? t->local_euler_angle(axis) : 0.0f;
    z = a * (phi - mmc->rotationOfCam.z - theta) + mme.rotation;
  } else if (mme.rotateWithObject) {
    z = mme.rotation - a * theta;
  } else {
    z = game_object().transform().local_euler_angle(axis) + mme.rotation;
  }
  game_object().transform().set_local_euler_angles({0.0f, 0.0f, z});
}

// The icon's turn about z, a * (phi - camera - theta) + rotation (or rotation - a * theta without the
// target), composed from the half turns that the rotations of its owner (theta) and of the map's target
// (phi) already are: no angle is read back from a rotation, and only the constant part needs a sine and
// a cosine, when it changes. False when either rotation turns about more than the one axis.
bool MapObject::turn_by_halves(int axis, float a, bool withTarget, const engine::Transform* target,
                               float camera_z) {
  HalfTurn theta;
  if (!half_turn(owner->transform().local_rotation(), axis, theta)) return false;
  HalfTurn z = theta.times(-a);
  float fixed = mme.rotation;
  if (withTarget) {
    if (target) {
      HalfTurn phi;
      if (!half_turn(target->local_rotation(), axis, phi)) return false;
      z = z * phi.times(a);
    }
    fixed -= a * camera_z;
  }
  if (!fixed_known_ || fixed_degrees_ != fixed) {
    const float half = glm::radians(fixed) * 0.5f;
    fixed_half_ = {std::cos(half), std::sin(half)};
    fixed_degrees_ = fixed;
    fixed_known_ = true;
  }
  z = z * HalfTurn{fixed_half_.x, fixed_half_.y};
  game_object().transform().set_local_rotation(glm::quat(z.c, 0.0f, 0.0f, z.s));
  return true;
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
