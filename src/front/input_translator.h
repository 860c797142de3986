#pragma once
// Turns the window's mouse, touch and key events into what a person does to the game, said to an
// InputSink in script terms:
//   - a press goes to what is drawn on top (the engine's UI hit test): a pressable button is tapped when
//     the pointer is released over it again, an input field takes the keyboard, anything else is a
//     finger on the screen (the car stand's turn, swipes) that follows the pointer until it is lifted;
//   - typed text and Backspace edit the focused field; Return, Escape or a press elsewhere leave it;
//   - a press on one of the kit's on-screen driving controls holds it (any number of fingers, or the
//     mouse's left and right buttons as two fingers);
//   - arrows or WASD drive the player's car, space fires NOS, P or Escape pause and resume the race;
//   - a game controller drives too (see GamePad). Keys win over a controller, which wins over the screen.
// Events arrive between frames; finger moves are gathered into one position per frame, and a finger
// lifted in the gap it came down in is held back a frame so the game sees the press.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "front/control_pointers.h"
#include "front/game_pad.h"

namespace engine {
class Button;
class Engine;
class InputField;
class SceneObject;
}  // namespace engine

namespace front {

class InputSink;

class InputTranslator {
 public:
  using ToScreen = std::function<glm::vec2(glm::vec2 window_pixel)>;

  InputTranslator(InputSink& sink, ToScreen to_screen) : sink_(sink), to_screen_(std::move(to_screen)) {}

  void handle(const SDL_Event& event, engine::Engine& engine);
  // The SDL user event that carries a reading of the device's tilt: `user.code` is the steer
  // (-1000 left .. 1000 right, thousandths). Registered with SDL at first use.
  static std::uint32_t device_tilt_event();
  // After the gap's events, before the next frame: the finger's news of this gap.
  void end_gap();

  // Where the pointer is on the screen and whether it is held: the pressed look of the button under it.
  glm::vec2 pointer() const { return pointer_; }
  bool pointer_held() const { return pointer_held_; }
  // The field taking the keyboard, or nullptr.
  const engine::InputField* focused_field() const { return focused_; }
  // A run ended: nothing pressed, nothing focused, no finger down, no pedal held.
  void reset();

 private:
  void press(glm::vec2 at, engine::Engine& e);
  void release(glm::vec2 at, engine::Engine& e);
  void key_down(const SDL_KeyboardEvent& key, engine::Engine& e);
  void key_up(const SDL_KeyboardEvent& key, engine::Engine& e);
  void finger(const SDL_TouchFingerEvent& f, engine::Engine& e);
  void pad_press(GamePad::Press press, engine::Engine& e);
  void edit_field(const SDL_KeyboardEvent& key, engine::Engine& e);
  void insert_text(const char* text, engine::Engine& e);
  bool field_alive(engine::Engine& e) const;
  void unfocus();
  void update_pedals(engine::Engine& e);
  void release_everything(engine::Engine& e);
  // Taps the first pressable button among the objects, if any.
  void tap_first(std::initializer_list<engine::SceneObject*> candidates);

  InputSink& sink_;
  ToScreen to_screen_;
  glm::vec2 pointer_{0.0f};
  bool pointer_held_ = false;

  engine::Button* pressed_ = nullptr;  // compared with the live hit test only, never followed on its own
  std::uint64_t pressed_loads_ = 0;    // the engine's scene loads when it was pressed
  std::string pressed_overlay_;        // the ad view a press landed on, by name; empty: none
  engine::InputField* focused_ = nullptr;

  // The finger: what the game has been told, and what it should hear next.
  bool finger_ = false;
  bool finger_wanted_ = false;
  bool lift_wanted_ = false;
  bool finger_news_ = false;  // told something this gap
  glm::vec2 finger_at_{0.0f};
  glm::vec2 finger_to_{0.0f};

  // SDL also sends one finger as the mouse: the first to come down while none is sent so. Every other
  // finger taps buttons itself (NOS while another finger holds the throttle).
  std::optional<std::int64_t> mouse_finger_;
  struct FingerPress {
    engine::Button* button;  // compared with the live hit test only
    std::uint64_t loads;
  };
  std::map<std::int64_t, FingerPress> finger_presses_;

  std::set<SDL_Scancode> held_;
  ControlPointers controls_;
  GamePad pad_;
  Pedals said_;  // what the car was last told
};

}  // namespace front
