#include "runner/play/play_loop.h"

#include <ctime>
#include <fstream>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "front/canvas_mapping.h"
#include "front/png_file.h"
#include "runner/script/state_hash.h"

namespace runner {

namespace {

// Thrown at a script's frame when the session ends under it, to unwind the script's stack. Not a
// std::exception, so that no script-error handler on the way takes it for a failed command; it never
// leaves the script's own stack.
struct ScriptStopped {};

std::int64_t local_now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<std::int64_t>(t) + local.tm_gmtoff;
}

front::ToneTable tones(const RunnerOptions& runner) {
  return front::ToneTable::load(runner.content.empty() ? RACER_DEFAULT_CONTENT : runner.content);
}

}  // namespace

PlayLoop::PlayLoop(const RunnerOptions& runner, const PlayOptions& play, std::ostream& out)
    : play_(play),
      out_(out),
      session_(runner, out),
      interpreter_(session_),
      window_(play.width, play.height, "pocket-racer"),
      renderer_(window_.renderer(), window_.pixels()),
      synth_(tones(runner)),
      sound_(synth_, mixer_),
      audio_(synth_.sample_rate()),
      input_(session_, interpreter_),
      translator_(input_,
                  [this](glm::vec2 p) {
                    return front::CanvasMapping(session_.engine().screen(), window_.width(), window_.height())
                        .to_screen(p);
                  }),
      buttons_(out),
      car_(out),
      listening_(play.script.empty()) {
  renderer_.keep_pictures(window_.keeps_picture());
  if (!audio_.available()) out_ << "play: " << audio_.problem() << "; playing without sound\n";
  session_.set_screen(play_.width, play_.height);
  // A person's session runs on the real date (the wheel's day); a script keeps the date it was written for.
  if (listening_) session_.set_clock(local_now());
  if (!play_.record.empty()) {
    recorder_.emplace(play_.record);
    input_.start_recording(*recorder_, play_.width, play_.height, runner.content);
    input_.record_to(nullptr);  // a script's own lines go in as they are written, below
  }
  session_.set_after_frame([this] { after_frame(); });
  if (listening_) {
    hand_over_to_person();
  } else {
    script_ = std::make_unique<ScriptFiber>([this] { play_script(); });
  }
}

PlayLoop::~PlayLoop() {
  try {
    finish();
  } catch (const std::exception& e) {
    out_ << "play: " << e.what() << "\n";
  }
  session_.set_after_frame(nullptr);
}

void PlayLoop::play_script() {
  if (recorder_) {
    std::ifstream in(play_.script);
    for (std::string line; std::getline(in, line);) recorder_->command(line);
  }
  try {
    const ExitCode result = interpreter_.run_file(play_.script);
    out_ << "play: " << play_.script << (result == ExitCode::ok ? " played to its end" : " stopped")
         << std::endl;
  } catch (const ScriptStopped&) {
  }
}

void PlayLoop::hand_over_to_person() {
  input_.record_to(recorder_ ? &*recorder_ : nullptr);
  if (!session_.running()) input_.launch();
  listening_ = true;
}

void PlayLoop::after_frame() {
  if (recorder_ && listening_) recorder_->frame();
  sound_.update(session_.engine());
  if (script_ && script_->inside()) {
    script_->yield();
    if (stopping_) throw ScriptStopped{};
  }
}

void PlayLoop::run_frame() {
  if (script_) {
    if (script_->resume()) return;  // the script ran its next frame
    script_.reset();
    hand_over_to_person();
  }
  session_.run_frames(1);
}

bool PlayLoop::step(std::uint64_t frames) {
  if (finished_) return false;
  for (std::uint64_t i = 0; i < frames; ++i) run_frame();
  if (session_.running()) present();
  return handle_events();
}

void PlayLoop::present() {
  engine::Engine& e = session_.engine();
  // The game hears the pointer as a finger (touches); the mouse fields are set only for the picture's
  // pressed look, and put back, so nothing unrecorded reaches the game.
  engine::Input& in = e.input();
  const glm::vec2 mouse = in.mouse_position();
  const bool held = in.mouse_button(0);
  in.set_mouse_position(translator_.pointer());
  in.set_mouse_button(0, translator_.pointer_held());
  renderer_.draw(e);
  in.set_mouse_position(mouse);
  in.set_mouse_button(0, held);
  if (shot_wanted_) {
    shot_wanted_ = false;
    const std::string file = "racer-" + std::to_string(++shots_) + ".png";
    front::write_png(window_.capture(), file);
    out_ << "play: screenshot " << file << "\n";
  }
  window_.present(renderer_.changed());
  audio_.pump(mixer_, 1.0 / 60.0);
  if (play_.show_buttons)
    buttons_.update(e, [&](glm::vec2 p) {
      return front::CanvasMapping(e.screen(), window_.width(), window_.height()).to_window(p);
    });
  if (play_.show_car) car_.update(e);
  if (const auto line = rate_.shown(); line && play_.show_rate) out_ << *line << std::endl;
}

bool PlayLoop::handle_events() {
  bool closed = false;
  const bool live = listening_ && session_.running();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closed = true;
    // The renderer's textures or its whole device were lost, and with them the kept picture.
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
      renderer_.forget_picture();
    // F12 keeps the picture the person sees, whoever is playing.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F12 && !event.key.repeat) {
      shot_wanted_ = true;
      continue;
    }
    if (live) translator_.handle(event, session_.engine());
  }
  if (live) translator_.end_gap();
  return !closed && !(session_.running() && session_.engine().application().quit_requested());
}

void PlayLoop::finish() {
  if (finished_) return;
  finished_ = true;
  if (script_ && !script_->ended()) {
    stopping_ = true;
    script_->resume();  // unwinds at the frame it waits in
  }
  script_.reset();
  if (recorder_) {
    recorder_->finish();
    out_ << "hash = " << StateHash::compute(session_.engine(), session_.store()) << "\n";
  }
}

}  // namespace runner
