#pragma once
// The game in a window as a frame stepped from outside: each step is one picture, holding the simulated
// frames it is due (played by the script in progress, else by the person), drawn, heard, and followed by
// the window's events. The desktop steps it at 60 pictures a second; a browser steps it once per
// animation frame. The session ends by a step's answer, never by an exception through the caller.
#include <memory>
#include <optional>
#include <ostream>

#include "front/audio_device.h"
#include "front/button_report.h"
#include "front/car_report.h"
#include "front/frame_renderer.h"
#include "front/input_recorder.h"
#include "front/input_translator.h"
#include "front/picture_rate.h"
#include "front/sound_bridge.h"
#include "front/sound_mixer.h"
#include "front/sound_synth.h"
#include "front/window.h"
#include "runner/play/play.h"
#include "runner/play/play_input.h"
#include "runner/play/script_fiber.h"
#include "runner/script/interpreter.h"
#include "runner/script/session.h"

namespace runner {

class PlayLoop {
 public:
  // Opens the session, the window and the sound; a script given starts with the first step. Throws
  // std::runtime_error when the window, the save or the content cannot be opened.
  PlayLoop(const RunnerOptions& runner, const PlayOptions& play, std::ostream& out);
  ~PlayLoop();
  PlayLoop(const PlayLoop&) = delete;
  PlayLoop& operator=(const PlayLoop&) = delete;

  // One picture holding `frames` simulated frames (0: the same state drawn again). False once the
  // window was closed or the game quit: the session is over and finish() comes next.
  bool step(std::uint64_t frames);
  // Ends a script still in progress and closes the recording (printing the replay's hash). Once.
  void finish();

  Session& session() { return session_; }
  front::Window& window() { return window_; }

 private:
  void after_frame();
  void run_frame();
  void play_script();
  void hand_over_to_person();
  void present();
  bool handle_events();

  PlayOptions play_;
  std::ostream& out_;
  Session session_;
  Interpreter interpreter_;
  front::Window window_;
  front::FrameRenderer renderer_;
  front::SoundSynth synth_;
  front::SoundMixer mixer_;
  front::SoundBridge sound_;
  front::AudioDevice audio_;
  PlayInput input_;
  front::InputTranslator translator_;
  front::ButtonReport buttons_;
  front::CarReport car_;
  front::PictureRate rate_;
  std::optional<front::InputRecorder> recorder_;
  std::unique_ptr<ScriptFiber> script_;
  bool listening_;  // while a script plays, the person watches
  bool stopping_ = false;
  bool finished_ = false;
  bool shot_wanted_ = false;
  int shots_ = 0;
};

}  // namespace runner
