// A game controller as SDL sees one: a virtual device with the standard controller layout, its stick,
// triggers and buttons moved as a person would, and the events SDL sends for them handed to the pad.
#include "front/game_pad.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GamePadTest : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device_, 0) << SDL_GetError();
    deliver();  // the device's arrival
  }
  void TearDown() override {
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    deliver();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
  // Hands SDL's pending controller events to the pad; what its buttons asked for.
  std::vector<front::GamePad::Press> deliver() {
    SDL_GameControllerUpdate();
    std::vector<front::GamePad::Press> presses;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (const auto p = pad.handle(e); p != front::GamePad::Press::none) presses.push_back(p);
    return presses;
  }
  SDL_Joystick* joystick() { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_)); }
  void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick(), a, v); }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick(), b, down); }

  front::GamePad pad;
  int device_ = -1;
};

TEST_F(GamePadTest, StickAndDpadSteerTriggersArePedalsFaceButtonFiresNosStartPauses) {
  axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  deliver();
  EXPECT_EQ(pad.pedals(), (front::Pedals{.throttle = 1.0f, .steer = 0.0f}));
  axis(SDL_CONTROLLER_AXIS_LEFTX, -16384);
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);  // the brake wins over the throttle
  deliver();
  EXPECT_EQ(pad.pedals(), (front::Pedals{.throttle = -1.0f, .steer = -0.5f}));
  button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);  // the d-pad wins over the stick
  deliver();
  EXPECT_EQ(pad.pedals().steer, 1.0f);

  button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(deliver(), (std::vector{front::GamePad::Press::nos}));
  button(SDL_CONTROLLER_BUTTON_A, false);
  button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(deliver(), (std::vector{front::GamePad::Press::pause}));

  pad.release();  // the window lost focus
  EXPECT_EQ(pad.pedals(), front::Pedals{});
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  deliver();
  EXPECT_EQ(pad.pedals().steer, 1.0f);
  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  deliver();  // unplugged: nothing left to drive with
  EXPECT_EQ(pad.pedals(), front::Pedals{});
}

}  // namespace
