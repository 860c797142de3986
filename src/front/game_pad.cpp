/*
 * Turns controller events into one shared set of pedals and one-off button presses. handle stores
 * each controller's stick, triggers and d-pad under its instance id, and update then merges all
 * controllers into the pedals that callers read. NOS and pause are returned straight from handle
 * and leave the pedals alone.
 */
#include "front/game_pad.h"

#include <algorithm>
#include <cmath>

namespace front {

namespace {

constexpr float kDeadZone = 0.15f;  // of the stick's travel, where worn sticks rest
constexpr float kStep = 0.05f;      // said in steps of this, so a stick's jitter is not a flood

// The raw range reaches -32768, which would come out slightly below -1 without the clamp.
float axis(Sint16 raw) {
  return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// For example, 0.43 is 8.6 steps, which rounds to 9 and gives 0.45.
float in_steps(float v) {
  return std::round(v / kStep) * kStep;
}

}  // namespace

GamePad::~GamePad() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

GamePad::Press GamePad::handle(const SDL_Event& event) {
  switch (event.type) {
    // Here `which` is a device index, while the later events carry an instance id, so the map is
    // keyed by the id asked from the opened controller.
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))].controller = c;
      return Press::none;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second.controller);
        pads_.erase(it);
        // Merging again drops whatever the unplugged controller was still holding.
        update();
      }
      return Press::none;
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(event.caxis.which);
      if (it == pads_.end()) return Press::none;
      const float v = axis(event.caxis.value);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        it->second.stick = std::abs(v) < kDeadZone ? 0.0f : v;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) it->second.throttle = std::max(v, 0.0f);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) it->second.brake = std::max(v, 0.0f);
      update();
      return Press::none;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pads_.find(event.cbutton.which);
      if (it == pads_.end()) return Press::none;
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          it->second.left = down;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          it->second.right = down;
          break;
        case SDL_CONTROLLER_BUTTON_A:
          return down ? Press::nos : Press::none;
        case SDL_CONTROLLER_BUTTON_START:
          return down ? Press::pause : Press::none;
        default:
          return Press::none;
      }
      update();
      return Press::none;
    }
    default:
      return Press::none;
  }
}

// The d-pad overrides its own controller's stick, but left and right together cancel out and let
// the stick through. Across controllers the strongest steering wins, and on a tie the lowest id. A
// brake of 0.4 against a full throttle gives -0.4.
void GamePad::update() {
  Pedals p;
  float throttle = 0.0f, brake = 0.0f;
  for (const auto& [id, pad] : pads_) {
    const float dpad = (pad.right ? 1.0f : 0.0f) - (pad.left ? 1.0f : 0.0f);
    const float steer = dpad != 0.0f ? dpad : pad.stick;
    if (std::abs(steer) > std::abs(p.steer)) p.steer = steer;
    throttle = std::max(throttle, pad.throttle);
    brake = std::max(brake, pad.brake);
  }
  // The brake wins over the throttle, as on the pedals on screen.
  p.throttle = brake > kDeadZone ? -in_steps(brake) : in_steps(throttle > kDeadZone ? throttle : 0.0f);
  // Rounded only after the choice, so that controllers are compared by their exact values.
  p.steer = in_steps(p.steer);
  pedals_ = p;
}

void GamePad::release() {
  // Keeps the open handle and resets the rest; a stick still held counts again only at its next
  // event.
  for (auto& [id, pad] : pads_) pad = Pad{.controller = pad.controller};
  update();
}

}  // namespace front
