#pragma once
// The whole picture of the current frame: the world through the game's camera, the UI canvas over it,
// and the ads the simulated networks are showing over everything, drawn at the renderer's output size.
// Drawing reads the engine and changes nothing in it.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace front {

class AdPainter;
struct DrawnFrame;
class CanvasPainter;
class DrawList;
class Shapes;
class SpriteAtlas;
class TextPainter;
class VideoPainter;
class WorldPainter;

class FrameRenderer {
 public:
  // Loads the DejaVu font (throws std::runtime_error naming the path if it is missing). The renderer
  // is not owned and must outlive this object; so must `pixels`, the surface it draws into when it is a
  // software renderer (translucent shapes are then blended there directly), or null.
  explicit FrameRenderer(SDL_Renderer* renderer, SDL_Surface* pixels = nullptr);
  FrameRenderer(SDL_Renderer* renderer, const std::string& font_path, SDL_Surface* pixels = nullptr);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  void draw(const engine::Engine& engine);
  // Whether the renderer's target keeps each picture until the next draw (a window that shows only what
  // changed): on a graphics device each draw then redraws only where its picture differs from the last.
  void keep_pictures(bool kept);
  // The target lost its picture: the next draw redraws all of it.
  void forget_picture();
  // Where the last draw changed the picture (all of it, unless pictures are kept and on a device).
  const std::vector<SDL_Rect>& changed() const { return changed_; }
  // The canvas's texts, covers and stand-in pictures of later draws go there too (nullptr: stop).
  void record_into(DrawnFrame* frame);

 private:
  // Clears the picture to the backdrop colour except `kept` (empty: everything).
  void clear_outside(const SDL_Rect& kept);

  SDL_Renderer* renderer_;
  std::unique_ptr<Shapes> shapes_;
  std::unique_ptr<TextPainter> text_;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<CanvasPainter> canvas_;
  std::unique_ptr<WorldPainter> world_;
  std::unique_ptr<AdPainter> ads_;
  std::unique_ptr<VideoPainter> video_;
  // On a graphics device, what each picture draws, noted and then played where it changed.
  std::unique_ptr<DrawList> list_;
  bool kept_ = false;
  std::vector<SDL_Rect> changed_;
};

}  // namespace front
