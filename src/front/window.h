#pragma once
// The game's window: an SDL window of a fixed size, drawn by the window's own renderer (hardware when
// there is one, or OpenGL on the CPU as under Xvfb), which takes the shapes as batched triangles, else by
// SDL's software renderer straight into the window's pixels. SDL's own signal handlers stay off: the
// runner decides what SIGTERM and SIGINT mean.
#include <SDL.h>

#include <memory>
#include <span>
#include <string>

#include "front/back_buffer_copier.h"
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
  // The pixels a software renderer draws into (shapes are written there directly), or null when it
  // draws on a device.
  SDL_Surface* pixels() const;
  int width() const { return width_; }
  int height() const { return height_; }
  // Shows the picture drawn; `changed` is where it differs from the one shown before (a window that
  // swaps shows all of it anyway).
  void present(std::span<const SDL_Rect> changed);
  // Whether the renderer's picture stays as drawn from one present to the next (the window shows parts
  // of it without swapping), so that a picture need be drawn only where it changed.
  bool keeps_picture() const { return copier_ && copier_->available(); }
  // What has been drawn since the last present, as the person is about to see it. Throws
  // std::runtime_error when the renderer cannot read it back.
  Picture capture() const;

 private:
  static int watch(void* self, SDL_Event* event);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<BackBufferCopier> copier_;
  // The display lost what the window showed (or never had it): the next present shows all of it.
  bool show_all_ = true;
  int width_;
  int height_;
};

}  // namespace front
