#include "front/screenshot.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "front/frame_renderer.h"

namespace front {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

}  // namespace

Picture render_offscreen(const engine::Engine& engine, int width, int height) {
  if (width <= 0 || height <= 0) throw std::runtime_error("a screenshot needs a positive size");
  std::unique_ptr<SDL_Surface, SurfaceFree> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
  std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer)
    throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  {
    FrameRenderer frame(renderer.get());
    frame.draw(engine);
    SDL_RenderPresent(renderer.get());
  }
  // RGBA32 is R, G, B, A in memory order: the PNG's byte order.
  Picture p{
      width, height,
      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)};
  SDL_LockSurface(surface.get());
  for (int y = 0; y < height; ++y)
    std::memcpy(
        p.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
        static_cast<std::size_t>(width) * 4);
  SDL_UnlockSurface(surface.get());
  // The picture is opaque whatever the blending left in the alpha channel.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

void write_screenshot(const engine::Engine& engine, int width, int height, const std::string& png_path) {
  write_png(render_offscreen(engine, width, height), png_path);
}

}  // namespace front
