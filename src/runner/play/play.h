#pragma once
// `racer play`: the game in a window. One frame of the simulation's fixed step per sixtieth of a second
// (times --speed), drawn, heard, and played with mouse, touch and keys; optionally a scenario played
// first for its author to watch, and a recording of the session as a script that `racer run` replays.
#include <ostream>
#include <string>

#include "runner/script/session.h"

namespace runner {

struct PlayOptions {
  int width = 0;  // 0: a phone-shaped window that fits the display
  int height = 0;
  std::string script;  // played in the window before the person takes over
  std::string record;  // the session's inputs written as a scenario script
  double speed = 1.0;  // simulated frames per real frame
  bool show_buttons = false;
  bool show_car = false;   // print the player's car on the road each picture, and the race's end
  bool show_rate = false;  // print the pictures shown and the CPU time per picture, once a second

  // Reads "WIDTHxHEIGHT"; false (and no change) when it is not that.
  bool set_size(const std::string& text);
};

class Play {
 public:
  Play(RunnerOptions runner, PlayOptions play, std::ostream& out)
      : runner_(std::move(runner)), play_(std::move(play)), out_(out) {}

  // Plays until the window is closed, the game quits or SIGTERM/SIGINT arrives: a normal exit, 0.
  // A script that fails or errs is reported and the window plays on. Throws std::runtime_error when the
  // window, the save or the content cannot be opened.
  int run();

 private:
  RunnerOptions runner_;
  PlayOptions play_;
  std::ostream& out_;
};

}  // namespace runner
