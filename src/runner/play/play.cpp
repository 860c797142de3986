#include "runner/play/play.h"

#include <csignal>
#include <ctime>
#include <fstream>
#include <optional>

#include "engine/engine.h"
#include "engine/local_clock.h"
#include "engine/preference_store.h"
#include "front/audio_device.h"
#include "front/button_report.h"
#include "front/canvas_mapping.h"
#include "front/frame_pacer.h"
#include "front/frame_renderer.h"
#include "front/input_recorder.h"
#include "front/input_translator.h"
#include "front/png_file.h"
#include "front/sound_bridge.h"
#include "front/sound_mixer.h"
#include "front/sound_synth.h"
#include "front/window.h"
#include "runner/play/play_input.h"
#include "runner/script/interpreter.h"
#include "runner/script/script_line.h"
#include "runner/script/state_hash.h"

namespace runner {

namespace {

volatile std::sig_atomic_t stop_requested = 0;

void request_stop(int) {
  stop_requested = 1;
}

// Thrown out of a frame, through a script in progress, to end the session as a normal exit. Not a
// std::exception, so that no script-error handler on the way takes it for a failed command.
struct PlayStopped {};

std::int64_t local_now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<std::int64_t>(t) + local.tm_gmtoff;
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
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  Session session(runner_, out_);
  Interpreter interpreter(session);
  front::Window window(play_.width, play_.height, "pocket-racer");
  front::FrameRenderer renderer(window.renderer());
  front::SoundSynth synth(
      front::ToneTable::load(runner_.content.empty() ? RACER_DEFAULT_CONTENT : runner_.content));
  front::SoundMixer mixer;
  front::SoundBridge sound(synth, mixer);
  front::AudioDevice audio(synth.sample_rate());
  if (!audio.available()) out_ << "play: " << audio.problem() << "; playing without sound\n";

  session.set_screen(play_.width, play_.height);
  const bool scripted = !play_.script.empty();
  // A person's session runs on the real date (the wheel's day); a script keeps the date it was written for.
  if (!scripted) session.set_clock(local_now());

  PlayInput input(session, interpreter);
  const auto mapping = [&] {
    return front::CanvasMapping(session.engine().screen(), window.width(), window.height());
  };
  front::InputTranslator translator(input, [&](glm::vec2 p) { return mapping().to_screen(p); });
  front::ButtonReport buttons(out_);
  front::FramePacer pacer(play_.speed);
  std::optional<front::InputRecorder> recorder;
  if (!play_.record.empty()) {
    recorder.emplace(play_.record);
    input.start_recording(*recorder, play_.width, play_.height, runner_.content);
    input.record_to(nullptr);  // a script's own lines go in as they are written, below
  }
  bool listening = !scripted;  // while a script plays, the person watches
  bool shot_wanted = false;
  int shots = 0;

  const auto present = [&] {
    engine::Engine& e = session.engine();
    // The game hears the pointer as a finger (touches); the mouse fields are set only for the picture's
    // pressed look, and put back, so nothing unrecorded reaches the game.
    engine::Input& in = e.input();
    const glm::vec2 mouse = in.mouse_position();
    const bool held = in.mouse_button(0);
    in.set_mouse_position(translator.pointer());
    in.set_mouse_button(0, translator.pointer_held());
    renderer.draw(e);
    in.set_mouse_position(mouse);
    in.set_mouse_button(0, held);
    if (shot_wanted) {
      shot_wanted = false;
      const std::string file = "racer-" + std::to_string(++shots) + ".png";
      front::write_png(window.capture(), file);
      out_ << "play: screenshot " << file << "\n";
    }
    window.present();
    audio.pump(mixer, 1.0 / 60.0);
    if (play_.show_buttons) buttons.update(e, [&](glm::vec2 p) { return mapping().to_window(p); });

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) stop_requested = 1;
      // F12 keeps the picture the person sees, whoever is playing.
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F12 && !event.key.repeat) {
        shot_wanted = true;
        continue;
      }
      if (listening) translator.handle(event, e);
    }
    if (listening) translator.end_gap();
    if (stop_requested || e.application().quit_requested()) throw PlayStopped{};
  };
  session.set_after_frame([&] {
    if (recorder && listening) recorder->frame();
    sound.update(session.engine());
    pacer.after_frame(present);
  });

  try {
    if (scripted) {
      if (recorder) {
        std::ifstream in(play_.script);
        for (std::string line; std::getline(in, line);) recorder->command(line);
      }
      const ExitCode result = interpreter.run_file(play_.script);
      out_ << "play: " << play_.script << (result == ExitCode::ok ? " played to its end" : " stopped")
           << "\n";
    }
    input.record_to(recorder ? &*recorder : nullptr);
    if (!session.running()) input.launch();
    listening = true;
    for (;;) session.run_frames(1);
  } catch (const PlayStopped&) {
  }
  session.set_after_frame(nullptr);
  if (recorder) {
    recorder->finish();
    out_ << "hash = " << StateHash::compute(session.engine(), session.store()) << "\n";
  }
  return 0;
}

}  // namespace runner
