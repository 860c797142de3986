#include "runner/play/play.h"

#include <unistd.h>

#include <csignal>

#include "front/frame_pacer.h"
#include "runner/play/play_loop.h"
#include "runner/script/script_line.h"

namespace runner {

namespace {

volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t started = 0;

void request_stop(int) {
  // Start-up (content, sounds, the window) may take long on a large content folder and has nothing
  // to keep yet: it ends at once, as a normal exit.
  if (!started) ::_exit(0);
  stop_requested = 1;
}

}  // namespace

bool PlayOptions::set_size(const std::string& text) {
  const auto size = ScriptLine::parse_size(text);
  if (!size) return false;
  std::tie(width, height) = *size;
  return true;
}

int Play::run() {
  if (play_.width < 1 || play_.height < 1) throw std::runtime_error("--size must be WIDTHxHEIGHT in pixels");
  stop_requested = 0;
  started = 0;
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  PlayLoop loop(runner_, play_, out_);
  started = 1;
  front::FramePacer pacer(play_.speed);
  while (loop.step(pacer.frames_due()) && !stop_requested) pacer.wait_for_tick();
  loop.finish();
  return 0;
}

}  // namespace runner
