// The page's program: builds the game at the canvas's size and hands each animation frame to it.
#include <emscripten.h>

#include <exception>
#include <string>

#include "runner/web/web_page.h"

namespace {

runner::WebPage* page = nullptr;

void animation_frame(void*) {
  page->frame();
  if (page->over()) emscripten_cancel_main_loop();
}

// The page's script reads these through ccall; each answer lives until the next call.
const char* kept(std::string text) {
  static std::string answer;
  answer = std::move(text);
  return answer.c_str();
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* racer_scene() {
  return kept(page ? page->scene() : "");
}
EMSCRIPTEN_KEEPALIVE const char* racer_buttons() {
  return kept(page ? page->buttons_json() : "[]");
}
EMSCRIPTEN_KEEPALIVE const char* racer_controls() {
  return kept(page ? page->controls_json() : "[]");
}
EMSCRIPTEN_KEEPALIVE const char* racer_prefs() {
  return kept(page ? page->prefs_json() : "{}");
}
EMSCRIPTEN_KEEPALIVE double racer_steer_hint() {
  return page ? page->steer_hint() : 0.0;
}
EMSCRIPTEN_KEEPALIVE const char* racer_car() {
  return kept(page ? page->car_json() : "{}");
}
EMSCRIPTEN_KEEPALIVE const char* racer_hash() {
  return kept(page ? page->hash() : "");
}
// Tests hold the animation frames and step exact numbers of them, so a picture or a hash is the same
// on every run.
EMSCRIPTEN_KEEPALIVE void racer_hold(int held) {
  if (page) page->hold(held != 0);
}
EMSCRIPTEN_KEEPALIVE void racer_step(int frames) {
  if (page) page->step(frames);
}
EMSCRIPTEN_KEEPALIVE void racer_type(const char* text) {
  runner::WebPage::type(text);
}
EMSCRIPTEN_KEEPALIVE void racer_tilt(double degrees) {
  runner::WebPage::tilt(degrees);
}
}

int main(int argc, char** argv) {
  try {
    page = new runner::WebPage(runner::WebPage::parse(argc, argv));  // lives as long as the page
  } catch (const std::exception& e) {
    EM_ASM({ Module.racerEnded(UTF8ToString($0)); },
           (std::string("The game cannot start: ") + e.what()).c_str());
    return 1;
  }
  // 0: the browser's own pace (requestAnimationFrame); main returns and the page lives on.
  emscripten_set_main_loop_arg(animation_frame, nullptr, 0, 0);
  return 0;
}
