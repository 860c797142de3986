#pragma once
// A picture in memory that SDL's software renderer draws into (no display needed), with one frame renderer
// kept across frames so that its caches stay warm, as a window's do.
#include <SDL.h>

#include <memory>

#include "front/png_file.h"

namespace engine {
class Engine;
}

namespace front {

class FrameRenderer;

class OffscreenTarget {
 public:
  // width x height pixels; throws std::runtime_error when the size is not positive or SDL fails.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  FrameRenderer& frame() { return *frame_; }
  // Draws the engine's current frame to the end: the software renderer draws what was queued at present.
  void draw(const engine::Engine& engine);
  // What has been drawn, opaque whatever the blending left in the alpha channel.
  Picture picture() const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
};

}  // namespace front
