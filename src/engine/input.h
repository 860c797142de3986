#pragma once
// What the fingers, the mouse and the axes do this frame. The runner (or a test) writes it before a
// frame; game code reads it.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
  int finger_id = 0;
  glm::vec2 position{0.0f};        // pixels
  glm::vec2 delta_position{0.0f};  // pixels moved since the last frame
  TouchPhase phase = TouchPhase::began;
};

class Input {
 public:
  const std::vector<Touch>& touches() const { return touches_; }
  std::size_t touch_count() const { return touches_.size(); }
  const Touch& get_touch(std::size_t index) const { return touches_.at(index); }
  void set_touches(std::vector<Touch> touches) { touches_ = std::move(touches); }

  glm::vec2 mouse_position() const { return mouse_position_; }
  void set_mouse_position(glm::vec2 p) { mouse_position_ = p; }
  bool mouse_button(int button) const { return button >= 0 && button < 3 && mouse_held_[button]; }
  void set_mouse_button(int button, bool held) {
    if (button >= 0 && button < 3) mouse_held_[button] = held;
  }

  // Named axes such as "Horizontal" and "Vertical", each -1 to 1; an unknown axis reads 0.
  float get_axis(std::string_view name) const;
  void set_axis(const std::string& name, float value);

 private:
  std::vector<Touch> touches_;
  glm::vec2 mouse_position_{0.0f};
  bool mouse_held_[3] = {false, false, false};
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
