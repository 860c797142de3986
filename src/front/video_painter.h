#pragma once
// A video playing on the screen (the race's tutorial): no film is decoded, so it shows as a placeholder
// frame over the whole canvas with the clip's name, its time and a progress bar, and "paused" while it
// stands still, so a person sees exactly when the video runs and where it is.
namespace engine {
class Engine;
}

namespace front {

class CanvasMapping;
class Shapes;
class TextPainter;

class VideoPainter {
 public:
  VideoPainter(const Shapes& shapes, TextPainter& text) : shapes_(shapes), text_(text) {}

  void draw(const engine::Engine& engine, const CanvasMapping& mapping);

 private:
  const Shapes& shapes_;
  TextPainter& text_;
};

}  // namespace front
