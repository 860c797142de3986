#pragma once
// Shows parts of an OpenGL window's back buffer without swapping buffers, where the display offers it
// (GLX_MESA_copy_sub_buffer, as Mesa does on X): the back buffer then keeps its picture by definition,
// so only what changed need be drawn, and only that is sent to the display. Elsewhere (no GLX, EGL, a
// browser) it is not available and the window swaps as usual.
#include <SDL.h>

#include <span>

namespace front {

class BackBufferCopier {
 public:
  // Looks at the OpenGL context current on this thread (SDL's renderer's, right after it is made).
  BackBufferCopier();

  bool available() const { return copy_ != nullptr; }
  // Copies these areas of the back buffer (top-left origin, as the renderer's pixels) to the window,
  // whose picture is `height` pixels high. The renderer's commands must have been flushed.
  void copy(std::span<const SDL_Rect> areas, int height) const;

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
  CopySubBuffer copy_ = nullptr;
};

}  // namespace front
