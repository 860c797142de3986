#pragma once
// The reward wheel: a disc of coloured slices (slice i spans i to i+1 slice widths counter-clockwise
// from the disc's top, as the wheel's stopping angle counts them), each with its prize picture and
// text, turned with the disc's transform; and the pointer flap over the top, tilted as the game tilts it.
#include <SDL.h>

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}

namespace front {

class Shapes;
class SpriteAtlas;
class TextPainter;

class WheelPainter {
 public:
  WheelPainter(const Shapes& shapes, TextPainter& text, const SpriteAtlas& atlas)
      : shapes_(shapes), text_(text), atlas_(atlas) {}

  // `disc` is the wheel object (its children are the slices), `quad` its rectangle in the window;
  // `flap` the pointer (nullptr: none).
  void draw(const engine::SceneObject& disc, const glm::vec2 (&quad)[4],
            const engine::SceneObject* flap) const;
  // The square inside the slices' rim, which they cover with opaque colour (w 0: none, or a slice is not
  // opaque).
  static SDL_Rect covered(const engine::SceneObject& disc, const glm::vec2 (&quad)[4]);

 private:
  // The shadow and the gold edge round the slices.
  void draw_edge(const engine::SceneObject& disc, const glm::vec2 (&quad)[4], glm::vec2 centre,
                 float r) const;
  // The slices with their spokes, pictures and texts.
  void draw_slices(const engine::SceneObject& disc, glm::vec2 centre, glm::vec2 right, glm::vec2 up,
                   float r) const;

  const Shapes& shapes_;
  TextPainter& text_;
  const SpriteAtlas& atlas_;
};

}  // namespace front
