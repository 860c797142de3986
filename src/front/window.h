#pragma once
// The game's window: an SDL window of a fixed size with a renderer (hardware when there is one, else
// SDL's software renderer, as under Xvfb). SDL's own signal handlers stay off: the runner decides what
// SIGTERM and SIGINT mean.
#include <SDL.h>

#include <string>

#include "front/png_file.h"

namespace front {

class Window {
 public:
  // Throws std::runtime_error with SDL's reason when there is no display or no renderer.
  Window(int width, int height, const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // The window's pixels when SDL's software renderer draws them (shapes are written there directly), else
  // null.
  SDL_Surface* pixels() const;
  int width() const { return width_; }
  int height() const { return height_; }
  void present() { SDL_RenderPresent(renderer_); }
  // What has been drawn since the last present, as the person is about to see it. Throws
  // std::runtime_error when the renderer cannot read it back.
  Picture capture() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_;
  int height_;
};

}  // namespace front
