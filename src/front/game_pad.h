#pragma once
// Game controllers through SDL's game-controller mapping: the left stick or the d-pad steers, the right
// trigger is the throttle and the left one the brake; the south face button fires NOS and Start pauses.
// Any number of controllers may be plugged in and out while playing; they all drive together.
#include <SDL.h>

#include <map>

#include "front/control_pointers.h"

namespace front {

class GamePad {
 public:
  enum class Press { none, nos, pause };

  GamePad() = default;
  ~GamePad();
  GamePad(const GamePad&) = delete;
  GamePad& operator=(const GamePad&) = delete;

  // Takes a controller event (others are left alone); says whether a button asks for NOS or pause.
  Press handle(const SDL_Event& event);
  Pedals pedals() const { return pedals_; }
  // Everything let go (the window lost focus).
  void release();

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float stick = 0.0f, throttle = 0.0f, brake = 0.0f;
    bool left = false, right = false;
  };
  void update();

  std::map<SDL_JoystickID, Pad> pads_;
  Pedals pedals_;
};

}  // namespace front
