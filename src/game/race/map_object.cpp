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
  // As SetPosition does, with what the map worked out for every icon, and set once.
  engine::Transform& self = game_object().transform();
  const glm::vec2 xy = (glm::vec2(screenPos) - step.panel_half) +
                       iconRect->anchor_reference_in(*step.panel_rect, step.panel_size);
  glm::vec3 local{xy.x, xy.y, self.local_position().z};
  if (mme.clampInBorder && step.target && glm::distance(world, step.target_position) < mme.clampDist &&
      step.border.shape)
    local = held_on_panel(step.border, local);
  self.set_local_position(local);
  if (mme.rotateWithObject && axis_ > 0) {
    // Icons registered with another target than the map's now turn with theirs.
    const engine::Transform* t = step.with_target && miniMapTarget ? miniMapTarget : step.target;
    bool turned = false;
    if (t == step.target) {
      turned = turn_in_step(step);
    } else {
      const glm::quat q = t->local_rotation();
      turned = turn_by_halves(axis_, mme.upAxis[axis_], true, &q, step.camera_z);
    }
    if (!turned) turn(step.with_target);
  } else {
    turn(step.with_target);
  }
  placed_ = true;
  return true;
}

// The icon's local position on the panel as the border holds it, through the panel's pose: the same
// expressions as the icon's transform composing its world position and setting it back. An upright
// panel's turn leaves every point where it is, so it is not applied.
glm::vec3 MapObject::held_on_panel(const Border& border, const glm::vec3& local) const {
  const glm::vec3 scaled = border.panel_scale * local;
  const glm::vec3 at = border.panel_position + (border.upright ? scaled : border.panel_rotation * scaled);
  const std::optional<glm::vec2> point =
      border.disc && border.alone ? held_on_disc(*border.disc, border.toward, at) : held_at(border, at);
  if (!point) return local;
  const glm::vec3 s = border.panel_scale;
  const glm::vec3 moved = glm::vec3(point->x, point->y, 0.0f) - border.panel_position;
  const glm::vec3 back = border.upright ? moved : border.panel_inverse * moved;
  return {s.x != 0 ? back.x / s.x : 0.0f, s.y != 0 ? back.y / s.y : 0.0f, s.z != 0 ? back.z / s.z : 0.0f};
}

// held_at for a border that is a disc and the only 2D collider, worked out in place.
std::optional<glm::vec2> MapObject::held_on_disc(const engine::CircleCollider2D::Disc& disc, glm::vec2 toward,
                                                 const glm::vec3& at) {
  const glm::vec2 from(at);
  if (at.z == 0.0f && disc.contains(from)) return std::nullopt;
  const glm::vec2 direction = toward - from;
  const float length = glm::length(direction);
  if (!(length > 0.0f)) return std::nullopt;
  const glm::vec2 dir = direction / length;
  const auto t = disc.cast(from, dir, engine::Physics2D::infinity);
  if (!t) return std::nullopt;
  return from + dir * *t;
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
  if (!border.shape) return;
  engine::Transform& self = game_object().transform();
  if (const std::optional<glm::vec2> point = held_at(border, self.position()))
    self.set_position({point->x, point->y, 0.0f});
}

std::optional<glm::vec2> MapObject::held_at(const Border& border, const glm::vec3& at) const {
  const glm::vec2 from(at);
  // A ray that starts inside the border's shape meets it where it starts, which would put the icon back
  // where it is (at z 0): only icons outside the shape need the ray.
  if (at.z == 0.0f && border.collider &&
      (border.disc ? border.disc->contains(from) : border.collider->overlap_point(from)))
    return std::nullopt;
  if (border.alone && border.collider) {
    // The border alone can be hit: its own ray, as the general cast would work it out.
    const glm::vec2 direction = border.toward - from;
    const float length = glm::length(direction);
    if (!(length > 0.0f)) return std::nullopt;
    const glm::vec2 dir = direction / length;
    const auto t = border.disc ? border.disc->cast(from, dir, engine::Physics2D::infinity)
                               : border.collider->raycast(from, dir, engine::Physics2D::infinity);
    if (!t) return std::nullopt;
    return from + dir * *t;
  }
  const engine::SceneObject* shape = border.shape;
  const auto hit = engine::Physics2D::raycast_first(
      game_object().engine(), from, border.toward - from, engine::Physics2D::infinity,
      [shape](const engine::Collider2D& c) {
        return &c.game_object() == shape || c.game_object().name() == shape->name();
      });
  if (!hit) return std::nullopt;
  return hit->point;
}

void MapObject::FixedTurn::work_out(float degrees) {
  const float half = glm::radians(degrees) * 0.5f;
  half_ = {std::cos(half), std::sin(half)};
  degrees_ = degrees;
  known_ = true;
}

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
  const glm::quat turn_of_t = t ? t->local_rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (mme.rotateWithObject &&
      turn_by_halves(axis, a, withTarget, t ? &turn_of_t : nullptr, withTarget ? mmc->rotationOfCam.z : 0.0f))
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

// theta turned back by a, then on by the target's phi and the fixed part, in that order.
void MapObject::set_turn(HalfTurn theta, float a, const HalfTurn* phi, HalfTurn fixed) {
  HalfTurn z = theta.times(-a);
  if (phi) z = z * phi->times(a);
  z = z * fixed;
  game_object().transform().set_local_rotation(glm::quat(z.c, 0.0f, 0.0f, z.s));
}

// The icon's turn about z, a * (phi - camera - theta) + rotation (or rotation - a * theta without the
// target), composed from the half turns that the rotations of its owner (theta) and of the map's target
// (phi) already are: no angle is read back from a rotation, and only the constant part needs a sine and
// a cosine, when it changes. False when either rotation turns about more than the one axis.
bool MapObject::turn_by_halves(int axis, float a, bool withTarget, const glm::quat* target_turn,
                               float camera_z) {
  HalfTurn theta;
  if (!half_turn(owner->transform().local_rotation(), axis, theta)) return false;
  HalfTurn phi;
  if (withTarget && target_turn && !half_turn(*target_turn, axis, phi)) return false;
  const float fixed = withTarget ? mme.rotation - a * camera_z : mme.rotation;
  set_turn(theta, a, withTarget && target_turn ? &phi : nullptr, fixed_.of(fixed));
  return true;
}

// turn_by_halves with the target's half turns as the map worked them out for the step, for an icon that
// turns with the map's target or with none.
bool MapObject::turn_in_step(const Step& step) {
  const int axis = axis_;
  const glm::quat q = owner->transform().local_rotation();
  // The owner's turn about y, or about z, alone.
  const float off_a = axis == 1 ? q.z : q.y;
  if (q.x != 0.0f || off_a != 0.0f) return false;
  const float a = mme.upAxis[axis];
  const HalfTurn theta{q.w, axis == 1 ? q.y : q.z};
  if (!step.with_target) {
    set_turn(theta, a, nullptr, fixed_.of(mme.rotation));
    return true;
  }
  if (step.target && !step.target_halves[axis]) return false;
  set_turn(theta, a, step.target ? &step.target_half[axis] : nullptr,
           fixed_.of(mme.rotation - a * step.camera_z));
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
