#pragma once
// What the simulated ad networks put on the screen, over everything else: banners as strips in their
// slot while they are visible, and a full-screen ad as a card ("Advertisement", its kind, and its close
// control once its time is up) for a few seconds of real time from the moment it was shown. The
// simulated player sees a whole ad within one frame; the card is there so a person sees when it was.
#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace front {

class CanvasMapping;
class Shapes;
class TextPainter;

class AdPainter {
 public:
  static constexpr double kCardSeconds = 3.0;   // how long a full-screen ad's card stays
  static constexpr double kCloseSeconds = 2.0;  // when its close control appears

  AdPainter(const Shapes& shapes, TextPainter& text) : shapes_(shapes), text_(text) {}

  void draw(const engine::Engine& engine, const CanvasMapping& mapping);

 private:
  void draw_banner(const CanvasMapping& mapping, glm::vec2 screen_low, glm::vec2 screen_size,
                   const char* label);
  void draw_card(const CanvasMapping& mapping, const char* kind, double age);

  const Shapes& shapes_;
  TextPainter& text_;
};

}  // namespace front
