#pragma once
// The game's named pictures drawn from shapes and colours: portraits, flags, coin piles, mode
// thumbnails, map icons. A name the atlas has no art for is drawn as a tile in a colour of its own
// (the same name always gets the same colour) with the name written on it.
#include <SDL.h>

#include <glm/glm.hpp>
#include <string>

namespace front {

class Shapes;
class TextPainter;

class SpriteAtlas {
 public:
  // Draws the picture into the quad (window pixels: bottom-left, top-left, top-right, bottom-right),
  // tinted by `tint` (white: as drawn).
  // True when the name has art of its own; false when it was drawn as the labelled stand-in tile.
  bool draw(const std::string& name, const glm::vec2 (&quad)[4], SDL_Color tint, const Shapes& shapes,
            TextPainter& text) const;
  // A stable colour for a name: the tile colour of pictures without art, and car colours.
  static SDL_Color colour_of(const std::string& name);
};

}  // namespace front
