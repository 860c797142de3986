#include "front/control_pointers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui_raycaster.h"
#include "platform/vehicle/mobile_controls.h"

namespace front {

namespace {

using platform::TouchControlKind;

constexpr float kTiltSpan = 0.35f;  // share of the screen's width from the middle that is full tilt
constexpr float kStep = 0.05f;      // steering is said in steps of this, so a drag is not a flood

float in_steps(float v) {
  return std::round(std::clamp(v, -1.0f, 1.0f) / kStep) * kStep;
}

// The control a hit lands on: the object itself or the one its caption belongs to.
const platform::TouchControl* control_at(const engine::SceneObject* o) {
  for (; o; o = o->parent())
    if (const auto* c = o->get_component<platform::TouchControl>(); c && c->enabled()) return c;
  return nullptr;
}

}  // namespace

std::optional<float> ControlPointers::angle_round(const engine::SceneObject& wheel, glm::vec2 at) {
  const engine::SceneObject* canvas = engine::UiRaycaster::canvas_of(wheel);
  if (!canvas) return std::nullopt;
  const glm::vec3 p = engine::UiRaycaster::screen_to_world(*canvas, at);
  const glm::vec3 c = wheel.transform().position();
  if (glm::length(glm::vec2(p - c)) < 1e-3f) return std::nullopt;  // on the hub: no direction
  return std::atan2(p.y - c.y, p.x - c.x);
}

bool ControlPointers::press(std::int64_t pointer, glm::vec2 at, engine::Engine& engine) {
  const platform::TouchControl* c = control_at(engine::UiRaycaster(engine).target_at(at));
  if (!c) return false;
  release(pointer);
  Hold h{.pointer = pointer, .kind = c->kind, .control = &c->game_object()};
  if (h.kind == TouchControlKind::Wheel) h.grab = h.angle = angle_round(c->game_object(), at).value_or(0.0f);
  holds_.push_back(h);
  return true;
}

void ControlPointers::move(std::int64_t pointer, glm::vec2 at, engine::Engine& engine) {
  for (Hold& h : holds_) {
    if (h.pointer != pointer || h.kind != TouchControlKind::Wheel) continue;
    // Still the wheel the pointer grabbed, shown and live: it follows the pointer round.
    for (const platform::TouchControl* c : engine.find_objects_of_type<platform::TouchControl>())
      if (&c->game_object() == h.control) {
        if (const auto a = angle_round(c->game_object(), at)) {
          // Unwrapped, so a turn past the back of the wheel does not jump.
          float d = *a - h.angle;
          d -= 2.0f * std::numbers::pi_v<float> * std::round(d / (2.0f * std::numbers::pi_v<float>));
          h.angle += d;
        }
      }
  }
}

void ControlPointers::release(std::int64_t pointer) {
  std::erase_if(holds_, [&](const Hold& h) { return h.pointer == pointer; });
}

bool ControlPointers::tilting(const engine::Engine& engine) const {
  if (platform::MobileControls::scheme != platform::ControlScheme::Tilt) return false;
  for (const platform::TouchControl* c : engine.find_objects_of_type<platform::TouchControl>())
    if (c->kind == TouchControlKind::Tilt) return true;
  return false;
}

Pedals ControlPointers::pedals(const engine::Engine& engine) {
  // Holds on controls that are gone or hidden count no more.
  const auto live = engine.find_objects_of_type<platform::TouchControl>();
  std::erase_if(holds_, [&](const Hold& h) {
    return std::none_of(live.begin(), live.end(),
                        [&](const platform::TouchControl* c) { return &c->game_object() == h.control; });
  });
  bool throttle = false, brake = false, left = false, right = false;
  std::optional<float> wheel;
  for (const Hold& h : holds_) {
    switch (h.kind) {
      case TouchControlKind::Throttle:
        throttle = true;
        break;
      case TouchControlKind::Brake:
        brake = true;
        break;
      case TouchControlKind::Left:
        left = true;
        break;
      case TouchControlKind::Right:
        right = true;
        break;
      // Round clockwise (the angle falls, screen y pointing up) is to the right.
      case TouchControlKind::Wheel:
        wheel = -(h.angle - h.grab) * 180.0f / std::numbers::pi_v<float> / platform::TouchControl::kWheelLock;
        break;
      case TouchControlKind::Tilt:
        break;
    }
  }
  Pedals p;
  p.throttle = brake ? -1.0f : (throttle ? 1.0f : 0.0f);
  if (wheel) {
    p.steer = in_steps(*wheel);
  } else if (left != right) {
    p.steer = left ? -1.0f : 1.0f;
  } else if (tilting(engine)) {
    // The mouse pressing a pedal leaves the tilt where it was.
    const bool on_pedal = std::any_of(holds_.begin(), holds_.end(),
                                      [](const Hold& h) { return h.pointer < 0; });  // a mouse button
    if (device_tilt_) {
      tilt_ = in_steps(std::clamp(*device_tilt_, -1.0f, 1.0f));
    } else if (hover_ && !on_pedal) {
      const float half = static_cast<float>(engine.screen().width()) * 0.5f;
      tilt_ = in_steps((hover_->x - half) / (half * 2.0f * kTiltSpan));
    }
    p.steer = tilt_;
  }
  return p;
}

void ControlPointers::reset() {
  holds_.clear();
  hover_.reset();
  tilt_ = 0.0f;
}

}  // namespace front
