/*
 * Looks up the GLX call that copies part of a back buffer, then applies it to lists of rectangles.
 * The constructor is a chain of checks, and copy_ stays null if one fails, which turns copy into a
 * no-op. Display and drawable are read once, so a copier belongs to the window that was current
 * when it was built.
 */
#include "front/back_buffer_copier.h"

#include <cstring>
#include <string_view>

namespace front {

namespace {

// The few GLX entry points used, reached through SDL so that nothing links against GLX itself.
using GetCurrentDisplay = void* (*)();
using GetCurrentDrawable = unsigned long (*)();
using GetCurrentContext = void* (*)();
using QueryContext = int (*)(void* display, void* context, int attribute, int* value);
using QueryExtensionsString = const char* (*)(void* display, int screen);
constexpr int kGlxScreen = 0x800C;

template <typename F>
F entry(const char* name) {
  return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Matches whole words between spaces. A bare find would accept "GLX_a" inside "GLX_a_b", where the
// character after the match is not a space.
bool has_word(std::string_view list, std::string_view word) {
  for (std::size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1)) {
    const bool starts = at == 0 || list[at - 1] == ' ';
    const bool ends = at + word.size() == list.size() || list[at + word.size()] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

}  // namespace

BackBufferCopier::BackBufferCopier() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0 || !SDL_GL_GetCurrentContext()) return;
  const auto display = entry<GetCurrentDisplay>("glXGetCurrentDisplay");
  const auto drawable = entry<GetCurrentDrawable>("glXGetCurrentDrawable");
  const auto context = entry<GetCurrentContext>("glXGetCurrentContext");
  const auto query = entry<QueryContext>("glXQueryContext");
  const auto extensions = entry<QueryExtensionsString>("glXQueryExtensionsString");
  if (!display || !drawable || !context || !query || !extensions) return;  // EGL, or no GLX
  void* dpy = display();
  void* ctx = context();
  const unsigned long drw = drawable();
  int screen = 0;
  if (!dpy || !ctx || drw == 0 || query(dpy, ctx, kGlxScreen, &screen) != 0) return;
  const char* names = extensions(dpy, screen);
  // The name list decides, because a GLX lookup may return a pointer even for a function the
  // display does not support.
  if (!names || !has_word(names, "GLX_MESA_copy_sub_buffer")) return;
  display_ = dpy;
  drawable_ = drw;
  copy_ = entry<CopySubBuffer>("glXCopySubBufferMESA");
}

// Turns a top-left rectangle into a bottom-left one: in a window 600 high, y 10 with height 50
// starts at row 540.
void BackBufferCopier::copy(std::span<const SDL_Rect> areas, int height) const {
  if (!copy_) return;
  // GLX counts rows from the bottom.
  for (const SDL_Rect& a : areas)
    if (a.w > 0 && a.h > 0) copy_(display_, drawable_, a.x, height - a.y - a.h, a.w, a.h);
}

}  // namespace front
