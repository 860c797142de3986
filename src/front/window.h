#pragma once
// The game's window: an SDL window of a fixed size. Pictures are drawn by SDL's software renderer: into
// memory when the window has a renderer of its own (hardware when there is one, or OpenGL on the CPU as
// under Xvfb), which then shows each picture as one texture, else straight into the window's pixels.
// Drawn either way, a picture costs about the same, where thousands of small shapes rasterised one by
// one by OpenGL on the CPU cost several times more. SDL's own signal handlers stay off: the runner
// decides what SIGTERM and SIGINT mean.
#include <SDL.h>

#include <string>

#include "front/png_file.h"

namespace front {

struct WindowSize {
  int width = 0;
  int height = 0;
};

class Window {
 public:
  static constexpr WindowSize kLargestPhone{1080, 1920};
  static constexpr double kShareOfDisplayHeight = 0.85;

  // A portrait phone's shape (9:16) at about 85% of the display's usable height, never larger than
  // kLargestPhone; kLargestPhone scaled to `usable_height` when the display cannot be asked.
  static WindowSize phone_size();
  static WindowSize phone_size_for(int usable_height);

  // Throws std::runtime_error with SDL's reason when there is no display or no renderer.
  Window(int width, int height, const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // What pictures are drawn with.
  SDL_Renderer* renderer() const { return renderer_; }
  // The pixels that renderer draws into (shapes are written there directly), or null when it draws on a
  // device.
  SDL_Surface* pixels() const;
  int width() const { return width_; }
  int height() const { return height_; }
  void present();
  // What has been drawn since the last present, as the person is about to see it. Throws
  // std::runtime_error when the renderer cannot read it back.
  Picture capture() const;

 private:
  // Draws into `canvas_` when the device's renderer shows it; null when no device renderer could be had.
  bool open_canvas();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* device_ = nullptr;  // the window's own renderer, or null with a software window
  SDL_Surface* canvas_ = nullptr;
  SDL_Texture* shown_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_;
  int height_;
};

}  // namespace front
