#pragma once
// Draws the UI canvas: every UI object active in hierarchy, depth first in hierarchy order, each before
// its children, so what comes later covers what came before (the order in which the engine's UI hit
// test finds the top-most target). Rectangles come from the rect transforms, scaled into the window.
//
// Looks: an image without a sprite is a card (its colour; white, the default, gets the theme's dark
// card); a button is a raised tile with normal, pressed (the mouse held on it) and disabled looks; a
// fill image (fill below 1, or named "...Bar") is a gauge; texts keep their colour (black, the default,
// is drawn white on the dark theme), wrap inside their rectangle and align to their pivot's side
// (pivot x 0 left, 1 right, else centred); a mask clips its children to its rectangle; an image whose
// material shows a camera's render texture shows that camera's view.
#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "front/drawn_frame.h"
#include "front/text_painter.h"

namespace engine {
class Camera;
class Engine;
class SceneObject;
}  // namespace engine

namespace front {

class CanvasMapping;
class Shapes;
class SpriteAtlas;
class TextPainter;

// A camera's picture drawn into a rectangle of the window (the minimap's render texture).
using CameraView = std::function<void(const engine::Camera&, const SDL_Rect&)>;

class CanvasPainter {
 public:
  CanvasPainter(const Shapes& shapes, TextPainter& text, const SpriteAtlas& atlas)
      : shapes_(shapes), text_(text), atlas_(atlas) {}

  void set_camera_view(CameraView view) { camera_view_ = std::move(view); }
  // Later draws also note what they put on the picture there (nullptr: stop); not owned.
  void record_into(DrawnFrame* frame) { record_ = frame; }
  // Until the card of the canvas's last overlay is drawn, what lies under its opaque middle is not drawn
  // (the world and the canvas before it alike); drawing the canvas ends it.
  void hide_under_top_card(const engine::Engine& engine, const CanvasMapping& mapping);
  void draw(const engine::Engine& engine, const CanvasMapping& mapping);

 private:
  struct Context;
  void draw_tree(const engine::SceneObject& o, const Context& ctx, SDL_Rect clip);
  // The tree walked as draw_tree walks it, keeping the last overlay's card and its clip.
  void find_top_card(const engine::SceneObject& o, const Context& ctx, SDL_Rect clip);
  void show_all();
  // Colours as they are again.
  void undim();
  void draw_overlay(const engine::SceneObject& o, const Context& ctx, const glm::vec2 (&quad)[4]);
  void draw_widgets(const engine::SceneObject& o, const Context& ctx, const glm::vec2 (&quad)[4]);
  void draw_image(const engine::SceneObject& o, const Context& ctx, const glm::vec2 (&quad)[4]);
  void draw_button(const engine::SceneObject& o, const Context& ctx, const glm::vec2 (&quad)[4]);
  void draw_text(const engine::SceneObject& o, const Context& ctx, const glm::vec2 (&quad)[4]);
  void draw_controls(const engine::SceneObject& o, const Context& ctx, const glm::vec2 (&quad)[4]);
  bool draw_camera_texture(const engine::SceneObject& o, const Context& ctx, const glm::vec2 (&quad)[4]);

  const Shapes& shapes_;
  TextPainter& text_;
  const SpriteAtlas& atlas_;
  CameraView camera_view_;
  DrawnFrame* record_ = nullptr;
  const engine::SceneObject* top_card_ = nullptr;
  SDL_Rect top_card_middle_{0, 0, 0, 0};
  // A wheel drawn over the top card: what its slices cover is not drawn from the card on.
  const engine::SceneObject* wheel_on_card_ = nullptr;
  SDL_Rect wheel_square_{0, 0, 0, 0};

  void note_text(const engine::SceneObject& o, const std::string& text, const TextLayout& layout,
                 glm::vec2 box_top_left, glm::vec2 box_size);
  void note_cover(const glm::vec2 (&quad)[4]);
};

}  // namespace front
