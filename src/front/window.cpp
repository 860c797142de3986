#include "front/window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace front {

WindowSize Window::phone_size_for(int usable_height) {
  const int height =
      std::min(kLargestPhone.height,
               std::max(16, static_cast<int>(std::lround(usable_height * kShareOfDisplayHeight))));
  return {static_cast<int>(std::lround(height * 9.0 / 16.0)), height};
}

WindowSize Window::phone_size() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  int usable = kLargestPhone.height;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.h > 0) usable = bounds.h;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  return phone_size_for(usable);
}

Window::Window(int width, int height, const std::string& title) : width_(width), height_(height) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // With the software renderer, its pixels go to the display as they are: passing them through an OpenGL
  // texture each picture (SDL's default where there is OpenGL) costs more than drawing them when OpenGL
  // runs on the CPU, as under Xvfb.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_SHOWN);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    throw std::runtime_error("cannot open a window: " + why);
  }
  device_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!device_ || !open_canvas()) renderer_ = device_;
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    throw std::runtime_error("cannot draw in the window: " + why);
  }
  // Keys are keys until a text field asks for typing.
  SDL_StopTextInput();
}

bool Window::open_canvas() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(device_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) return false;
  canvas_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  // The same bytes with the alpha byte ignored: the picture is opaque, so showing it blends nothing.
  shown_ = SDL_CreateTexture(device_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  if (shown_) SDL_SetTextureBlendMode(shown_, SDL_BLENDMODE_NONE);
  renderer_ = canvas_ ? SDL_CreateSoftwareRenderer(canvas_) : nullptr;
  if (canvas_ && shown_ && renderer_) return true;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (shown_) SDL_DestroyTexture(shown_);
  if (canvas_) SDL_FreeSurface(canvas_);
  renderer_ = nullptr, shown_ = nullptr, canvas_ = nullptr;
  return false;
}

void Window::present() {
  SDL_RenderPresent(renderer_);
  if (!canvas_) return;
  SDL_UpdateTexture(shown_, nullptr, canvas_->pixels, canvas_->pitch);
  SDL_RenderCopy(device_, shown_, nullptr, nullptr);
  SDL_RenderPresent(device_);
}

SDL_Surface* Window::pixels() const {
  if (canvas_) return canvas_;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) return nullptr;
  return SDL_GetWindowSurface(window_);
}

Picture Window::capture() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)};
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), w * 4) != 0)
    throw std::runtime_error(std::string("cannot read the window's picture: ") + SDL_GetError());
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

Window::~Window() {
  if (canvas_) {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyTexture(shown_);
    SDL_FreeSurface(canvas_);
  }
  if (device_ && device_ != renderer_) SDL_DestroyRenderer(device_);
  if (!canvas_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

}  // namespace front
