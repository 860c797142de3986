#pragma once
// For people and tests that drive the window from outside (xdotool, a screen reader): prints where
// each pressable button on top sits in the window, whenever that changes, and every scene change:
//   scene NAME
//   button X Y PATH      (window pixels of the button's centre; PATH as scripts name it)
//   control X Y PATH     (an on-screen driving control, to be held rather than tapped)
//   gone PATH
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace front {

class ButtonReport {
 public:
  using ToWindow = std::function<glm::vec2(glm::vec2 screen_point)>;

  // A button a press at its centre would reach now (not covered, not off the screen), in the engine's
  // screen points (bottom-left origin, y up).
  struct Pressable {
    std::string path;
    glm::vec2 centre;
    glm::vec2 low;   // the corner nearest the screen's origin
    glm::vec2 high;  // the opposite corner
  };
  static std::vector<Pressable> pressable(const engine::Engine& engine);

  explicit ButtonReport(std::ostream& out) : out_(out) {}
  void update(const engine::Engine& engine, const ToWindow& to_window);

 private:
  std::ostream& out_;
  std::string scene_;
  std::uint64_t loads_ = ~0ull;
  std::map<std::string, glm::ivec2> shown_;
};

}  // namespace front
