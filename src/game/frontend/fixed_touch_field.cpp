/*
 * Turns polled touches and the left mouse button into press and release calls, then measures how
 * far the pointer moved in each frame. One pointer owns the area at a time: PointerId holds its
 * finger id, or a negative number for the mouse, and others are ignored until it is released.
 * Events are read before the movement is computed, so a release zeroes TouchDist in the same
 * frame.
 */
#include "game/frontend/fixed_touch_field.h"

#include "engine/engine.h"

namespace game {

FixedTouchField* FixedTouchField::instance = nullptr;

void FixedTouchField::on_enable() {
  instance = this;
}

void FixedTouchField::on_destroy() {
  if (instance == this) instance = nullptr;
}

FixedTouchField::~FixedTouchField() {
  if (instance == this) instance = nullptr;
}

void FixedTouchField::OnPointerDown(int pointerId, float x, float y) {
  Pressed = true;
  PointerId = pointerId;
  // Starting from the press position keeps the distance from a previous drag out of the first
  // movement.
  PointerOld = {x, y};
}

void FixedTouchField::OnPointerUp() {
  Pressed = false;
}

// The engine delivers no pointer events, so the area turns the frame's touches (and the left mouse
// button) into them: a finger that comes down while the area is shown presses it, and lifting it releases.
void FixedTouchField::read_pointer_events() {
  const engine::Input& input = engine().input();
  if (!Pressed) {
    for (const engine::Touch& t : input.touches()) {
      // Only a touch that begins in this frame can press, so a finger already down is not picked
      // up when another lifts.
      if (t.phase != engine::TouchPhase::began) continue;
      OnPointerDown(t.finger_id, t.position.x, t.position.y);
      break;
    }
  } else if (PointerId >= 0) {
    // Assumed lifted until found, so a finger that has vanished from the touch list also releases
    // the area.
    bool lifted = true;
    for (const engine::Touch& t : input.touches())
      if (t.finger_id == PointerId)
        lifted = t.phase == engine::TouchPhase::ended || t.phase == engine::TouchPhase::canceled;
    if (lifted) OnPointerUp();
  }
  const bool mouse_held = input.mouse_button(0);
  // Needs a fresh click and a free area, so a finger handled above wins over a click in the same
  // frame.
  if (mouse_held && !mouse_was_held_ && !Pressed)
    OnPointerDown(-1, input.mouse_position().x, input.mouse_position().y);
  if (!mouse_held && mouse_was_held_ && Pressed && PointerId < 0) OnPointerUp();
  // Updated on every frame, even while a finger owns the area; otherwise a button held all along
  // would look like a new click afterwards.
  mouse_was_held_ = mouse_held;
}

void FixedTouchField::update() {
  read_pointer_events();
  if (!Pressed) {
    TouchDist = {0.0f, 0.0f};
    return;
  }
  const engine::Input& input = engine().input();
  glm::vec2 p = input.mouse_position();
  if (PointerId >= 0 && static_cast<std::size_t>(PointerId) < input.touch_count())
    p = input.get_touch(static_cast<std::size_t>(PointerId)).position;
  TouchDist = p - PointerOld;
  PointerOld = p;
}

const engine::ClassInfo& FixedTouchField::info() {
  using F = FixedTouchField;
  static const engine::ClassInfo ci = engine::ClassBuilder<F>("FixedTouchField")
                                          .instance(&F::instance)
                                          .op("OnPointerDown", &F::OnPointerDown)
                                          .op("OnPointerUp", &F::OnPointerUp)
                                          .field("TouchDist", &F::TouchDist)
                                          .field("PointerOld", &F::PointerOld)
                                          .field("PointerId", &F::PointerId)
                                          .field("Pressed", &F::Pressed)
                                          .build();
  return ci;
}

}  // namespace game
