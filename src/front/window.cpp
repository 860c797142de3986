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
  // Drawing in 2D needs no depth or stencil buffer, and a CPU rasteriser with one attached cannot take
  // its fast paths for opaque shapes (an opaque screen costs Mesa's about four times as much with one).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_SHOWN);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    throw std::runtime_error("cannot open a window: " + why);
  }
  // A device's renderer shows shapes as triangles, gathered into few draw calls: one picture each
  // frame uploaded as a texture would cost a CPU rasteriser more than drawing it.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    throw std::runtime_error("cannot draw in the window: " + why);
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0)
    copier_ = std::make_unique<BackBufferCopier>();
  SDL_AddEventWatch(&Window::watch, this);
  // Keys are keys until a text field asks for typing.
  SDL_StopTextInput();
}

int Window::watch(void* self, SDL_Event* event) {
  auto* w = static_cast<Window*>(self);
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(w->window_)) {
    const Uint8 what = event->window.event;
    if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SHOWN ||
        what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SIZE_CHANGED)
      w->show_all_ = true;
  }
  return 1;
}

void Window::present(std::span<const SDL_Rect> changed) {
  if (!keeps_picture()) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SDL_Rect all{0, 0, w, h};
  copier_->copy(show_all_ ? std::span<const SDL_Rect>(&all, 1) : changed, h);
  show_all_ = false;
}

SDL_Surface* Window::pixels() const {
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
  SDL_DelEventWatch(&Window::watch, this);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

}  // namespace front
