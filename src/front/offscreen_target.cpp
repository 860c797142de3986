#include "front/offscreen_target.h"

#include <stdexcept>
#include <string>

#include "front/frame_renderer.h"

namespace front {

OffscreenTarget::OffscreenTarget(int width, int height) {
  if (width <= 0 || height <= 0) throw std::runtime_error("a screenshot needs a positive size");
  // The texts' own format: SDL copies them onto a surface of the same layout much faster.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_FreeSurface(surface_);
    throw std::runtime_error("cannot start the software renderer: " + why);
  }
  try {
    frame_ = std::make_unique<FrameRenderer>(renderer_, surface_);
  } catch (...) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    throw;
  }
}

OffscreenTarget::~OffscreenTarget() {
  frame_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void OffscreenTarget::draw(const engine::Engine& engine) {
  frame_->draw(engine);
  SDL_RenderPresent(renderer_);
}

Picture OffscreenTarget::picture() const {
  const int width = surface_->w, height = surface_->h;
  // RGBA32 is R, G, B, A in memory order: the PNG's byte order.
  Picture p{
      width, height,
      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
  SDL_LockSurface(surface_);
  SDL_ConvertPixels(width, height, surface_->format->format, surface_->pixels, surface_->pitch,
                    SDL_PIXELFORMAT_RGBA32, p.rgba.data(), width * 4);
  SDL_UnlockSurface(surface_);
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

}  // namespace front
