#include "front/input_translator.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "engine/ui_raycaster.h"
#include "front/input_sink.h"
#include "game/race/game_manager.h"
#include "platform/vehicle/nos_button.h"

namespace front {

namespace {

bool pressable(const engine::Button& b) {
  return b.enabled() && b.interactable && b.game_object().active_in_hierarchy();
}

// The input field a press at the point reaches. A field need not catch raycasts itself (it may have no
// background): one drawn over the top-most target, under the point, takes the press too.
engine::InputField* field_under(const engine::UiRaycaster& ui, glm::vec2 at) {
  engine::SceneObject* top = ui.target_at(at);
  const std::vector<engine::SceneObject*> order = ui.draw_order();
  for (auto it = order.rbegin(); it != order.rend() && *it != top; ++it) {
    auto* field = (*it)->get_component<engine::InputField>();
    const engine::SceneObject* canvas = engine::UiRaycaster::canvas_of(**it);
    const auto* rect = (*it)->get_component<engine::RectTransform>();
    if (field && field->enabled() && canvas && rect &&
        rect->contains(engine::UiRaycaster::screen_to_world(*canvas, at)))
      return field;
  }
  for (engine::SceneObject* o = top; o; o = o->parent())
    if (auto* f = o->get_component<engine::InputField>()) return f;
  return nullptr;
}

// Removes the last UTF-8 character.
void erase_last_character(std::string& s) {
  while (!s.empty()) {
    const auto c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;  // not a continuation byte: the character's first byte is gone
  }
}

}  // namespace

std::uint32_t InputTranslator::device_tilt_event() {
  static const std::uint32_t type = SDL_RegisterEvents(1);
  return type;
}

void InputTranslator::handle(const SDL_Event& event, engine::Engine& engine) {
  if (event.type == device_tilt_event()) {
    controls_.device_tilt(static_cast<float>(event.user.code) / 1000.0f);
    update_pedals(engine);
    return;
  }
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_RIGHT) {
        // The right button is a second finger for the driving controls, so one mouse can hold the
        // throttle and steer at once; it presses nothing else.
        controls_.press(ControlPointers::kMouseRight,
                        to_screen_({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}),
                        engine);
        update_pedals(engine);
        return;
      }
      if (event.button.button != SDL_BUTTON_LEFT) return;
      pointer_ = to_screen_({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      pointer_held_ = true;
      press(pointer_, engine);
      return;
    case SDL_MOUSEMOTION:
      pointer_ = to_screen_({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      if (finger_wanted_ && !lift_wanted_) finger_to_ = pointer_;
      controls_.hover(pointer_);
      controls_.move(ControlPointers::kMouse, pointer_, engine);
      update_pedals(engine);
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_RIGHT) {
        controls_.release(ControlPointers::kMouseRight);
        update_pedals(engine);
        return;
      }
      if (event.button.button != SDL_BUTTON_LEFT) return;
      pointer_ = to_screen_({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      pointer_held_ = false;
      controls_.release(ControlPointers::kMouse);
      update_pedals(engine);
      release(pointer_, engine);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(event.tfinger, engine);
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      pad_press(pad_.handle(event), engine);
      update_pedals(engine);
      return;
    case SDL_TEXTINPUT:
      insert_text(event.text.text, engine);
      return;
    case SDL_KEYDOWN:
      key_down(event.key, engine);
      return;
    case SDL_KEYUP:
      key_up(event.key, engine);
      return;
    case SDL_WINDOWEVENT:
      // Keys and buttons let go while the window is elsewhere are never reported: let go of them now.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_everything(engine);
      return;
    default:
      return;
  }
}

void InputTranslator::press(glm::vec2 at, engine::Engine& e) {
  const engine::UiRaycaster ui(e);
  // An ad view is over everything: the press is the ad's.
  if (const auto overlay = ui.overlay_at(at)) {
    unfocus();
    pressed_overlay_ = overlay->name;
    return;
  }
  if (engine::InputField* field = field_under(ui, at)) {
    focused_ = field;
    SDL_StartTextInput();
    return;
  }
  unfocus();
  if (controls_.press(ControlPointers::kMouse, at, e)) {
    update_pedals(e);
    return;
  }
  // A button takes the press even when it cannot be pressed now: the finger is on a control, not the screen.
  if (engine::Button* b = ui.button_at(at)) {
    if (pressable(*b)) {
      pressed_ = b;
      pressed_loads_ = e.scene_loads();
    }
    return;
  }
  // Not a control: a finger on the screen.
  finger_wanted_ = true;
  finger_to_ = at;
}

void InputTranslator::release(glm::vec2 at, engine::Engine& e) {
  if (!pressed_overlay_.empty()) {
    // A click on the ad when the finger comes up on the same view.
    const auto overlay = engine::UiRaycaster(e).overlay_at(at);
    if (overlay && overlay->name == pressed_overlay_ && overlay->press) overlay->press();
    pressed_overlay_.clear();
  }
  if (pressed_) {
    // Only the button still under the pointer, in the same scene, and still pressable is tapped.
    engine::Button* b = engine::UiRaycaster(e).button_at(at);
    if (b == pressed_ && e.scene_loads() == pressed_loads_ && pressable(*b)) sink_.tap(b->game_object());
    pressed_ = nullptr;
  }
  if (finger_wanted_) {
    finger_to_ = at;
    lift_wanted_ = true;
  }
}

void InputTranslator::end_gap() {
  finger_news_ = false;
  if (finger_wanted_ && !finger_) {
    sink_.touch(finger_to_);
    finger_ = true;
    finger_at_ = finger_to_;
    finger_news_ = true;
  }
  if (finger_ && finger_to_ != finger_at_) {
    sink_.touch(finger_to_);
    finger_at_ = finger_to_;
    finger_news_ = true;
  }
  // A lift waits for a gap of its own, so the frame before it sees the last move.
  if (finger_ && lift_wanted_ && !finger_news_) {
    sink_.touch_up();
    finger_ = finger_wanted_ = lift_wanted_ = false;
  }
}

void InputTranslator::key_down(const SDL_KeyboardEvent& key, engine::Engine& e) {
  if (focused_ && field_alive(e)) {
    edit_field(key, e);
    return;
  }
  focused_ = nullptr;
  if (key.repeat) return;
  const SDL_Scancode code = key.keysym.scancode;
  if (code == SDL_SCANCODE_SPACE) {
    pad_press(GamePad::Press::nos, e);
    return;
  }
  if (code == SDL_SCANCODE_P || code == SDL_SCANCODE_ESCAPE) {
    pad_press(GamePad::Press::pause, e);
    return;
  }
  held_.insert(code);
  update_pedals(e);
}

void InputTranslator::key_up(const SDL_KeyboardEvent& key, engine::Engine& e) {
  held_.erase(key.keysym.scancode);
  update_pedals(e);
}

void InputTranslator::pad_press(GamePad::Press press, engine::Engine& e) {
  if (press == GamePad::Press::nos) {
    if (auto* nos = e.find_object_of_type<platform::NosButton>()) tap_first({&nos->game_object()});
  } else if (press == GamePad::Press::pause) {
    if (game::GameManager* gm = game::GameManager::instance) {
      engine::SceneObject* pause = gm->gamePlay_UI ? gm->gamePlay_UI->find_child("PauseButton") : nullptr;
      engine::SceneObject* resume = gm->pause_UI ? gm->pause_UI->find_child("Resume") : nullptr;
      tap_first({pause, resume});
    }
  }
}

// Fingers hold the on-screen driving controls, as many at once as touch them. The first finger also
// arrives as the mouse (SDL's own mouse events for touches), which taps buttons and turns the stand.
void InputTranslator::finger(const SDL_TouchFingerEvent& f, engine::Engine& e) {
  // Fingers come in shares of the window; with no window (offscreen) the screen is the window.
  int w = e.screen().width(), h = e.screen().height();
  if (SDL_Window* window = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return;
  const glm::vec2 at = to_screen_({f.x * static_cast<float>(w), f.y * static_cast<float>(h)});
  const auto id = static_cast<std::int64_t>(f.fingerId);
  if (f.type == SDL_FINGERDOWN) {
    const bool as_mouse = !mouse_finger_;
    if (as_mouse) mouse_finger_ = id;
    if (!controls_.press(id, at, e) && !as_mouse) {
      engine::Button* b = engine::UiRaycaster(e).button_at(at);
      if (b && pressable(*b)) finger_presses_[id] = {b, e.scene_loads()};
    }
  } else if (f.type == SDL_FINGERMOTION) {
    controls_.move(id, at, e);
  } else {
    if (mouse_finger_ == id) mouse_finger_.reset();
    controls_.release(id);
    // As a mouse press: a tap when the finger comes up over the same button, still pressable.
    if (const auto p = finger_presses_.find(id); p != finger_presses_.end()) {
      engine::Button* b = engine::UiRaycaster(e).button_at(at);
      if (b == p->second.button && e.scene_loads() == p->second.loads && pressable(*b))
        sink_.tap(b->game_object());
      finger_presses_.erase(p);
    }
  }
  update_pedals(e);
}

void InputTranslator::tap_first(std::initializer_list<engine::SceneObject*> candidates) {
  for (engine::SceneObject* o : candidates) {
    if (!o) continue;
    auto* b = o->get_component<engine::Button>();
    if (b && pressable(*b)) {
      sink_.tap(*o);
      return;
    }
  }
}

void InputTranslator::update_pedals(engine::Engine& e) {
  const auto down = [&](SDL_Scancode a, SDL_Scancode b) {
    return held_.count(a) || held_.count(b) ? 1.0f : 0.0f;
  };
  const Pedals keys{
      .throttle = down(SDL_SCANCODE_UP, SDL_SCANCODE_W) - down(SDL_SCANCODE_DOWN, SDL_SCANCODE_S),
      .steer = down(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) - down(SDL_SCANCODE_LEFT, SDL_SCANCODE_A)};
  const Pedals pad = pad_.pedals(), screen = controls_.pedals(e);
  const auto first = [](float a, float b, float c) { return a != 0.0f ? a : (b != 0.0f ? b : c); };
  const Pedals now{.throttle = first(keys.throttle, pad.throttle, screen.throttle),
                   .steer = first(keys.steer, pad.steer, screen.steer)};
  if (now == said_) return;
  said_ = now;
  sink_.drive(now.throttle, now.steer);
}

bool InputTranslator::field_alive(engine::Engine& e) const {
  for (engine::InputField* f : e.find_objects_of_type<engine::InputField>())
    if (f == focused_) return f->game_object().active_in_hierarchy();
  return false;
}

void InputTranslator::edit_field(const SDL_KeyboardEvent& key, engine::Engine& e) {
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_BACKSPACE: {
      std::string text = focused_->text();
      if (text.empty()) return;
      erase_last_character(text);
      sink_.type(focused_->game_object(), text);
      return;
    }
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_TAB:
      unfocus();
      return;
    default:
      (void)e;
      return;
  }
}

void InputTranslator::insert_text(const char* text, engine::Engine& e) {
  if (!focused_ || !field_alive(e)) {
    focused_ = nullptr;
    return;
  }
  sink_.type(focused_->game_object(), focused_->text() + text);
}

void InputTranslator::unfocus() {
  if (focused_) SDL_StopTextInput();
  focused_ = nullptr;
}

void InputTranslator::release_everything(engine::Engine& e) {
  held_.clear();
  controls_.reset();
  pad_.release();
  update_pedals(e);
  pressed_ = nullptr;
  finger_presses_.clear();
  mouse_finger_.reset();
  pointer_held_ = false;
  if (finger_wanted_) lift_wanted_ = true;
}

void InputTranslator::reset() {
  unfocus();
  pressed_ = nullptr;
  pointer_held_ = false;
  finger_ = finger_wanted_ = lift_wanted_ = false;
  held_.clear();
  controls_.reset();
  pad_.release();
  said_ = {};
}

}  // namespace front
