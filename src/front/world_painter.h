#pragma once
// The 3D world seen from above, through a camera the game moves: grass, the active track's route as a
// road with kerbs and a centre line, checkpoints, the finish line, NOS pickups and the cars with their
// footprints (the player's car marked). A perspective camera gives a top-down chase view: the
// camera's heading points up the picture and the ground ahead of it fills the view; an orthographic
// camera (the minimap's) shows exactly its orthographic size around its position, turned with it.
#include <SDL.h>

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace front {

class CanvasMapping;
class Shapes;
class TextPainter;

class WorldPainter {
 public:
  WorldPainter(const Shapes& shapes, TextPainter& text) : shapes_(shapes), text_(text) {}

  // The world through the screen's camera (the active, enabled camera without a target texture and
  // with the highest depth; the later one of equals). Nothing when no camera looks at the screen.
  void draw_main_view(const engine::Engine& engine, const CanvasMapping& mapping);
  // The window rectangle of the main view, and whether drawing it paints every pixel of it (a race
  // seen through a camera), so that nothing drawn before there would show.
  static SDL_Rect main_area(const CanvasMapping& mapping);
  bool covers_main_view(const engine::Engine& engine) const;
  // The world through `camera` into a rectangle of the window (a render texture shown on the canvas).
  void draw_camera(const engine::Engine& engine, const engine::Camera& camera, const SDL_Rect& area);

  // How a view maps the ground plane (world x, z) into the window.
  struct View {
    glm::vec2 centre{0.0f};   // world x, z at the middle of the area
    glm::vec2 heading{0, 1};  // unit world direction that points up the picture
    float pixels_per_metre = 8.0f;
    SDL_Rect area{0, 0, 1, 1};
    glm::vec2 to_window(glm::vec2 world_xz) const;
  };
  static View view_of(const engine::Camera& camera, const SDL_Rect& area);

 private:
  void draw_world(const engine::Engine& engine, const View& view, bool detailed);
  void draw_showroom(const engine::Engine& engine, const SDL_Rect& area);
  void draw_road(const engine::Engine& engine, const View& view, bool detailed);
  // The round joint of a stroke at points[i], `radius` its half width.
  void joint(const std::vector<glm::vec2>& points, std::size_t i, float radius, SDL_Color colour) const;
  void draw_gates(const engine::Engine& engine, const View& view);
  void draw_pickups(const engine::Engine& engine, const View& view);
  void draw_cars(const engine::Engine& engine, const View& view, bool detailed);

  const Shapes& shapes_;
  TextPainter& text_;
};

}  // namespace front
