/*
 * Declares the options of the play subcommand and turns them into a running window. CLI11 keeps
 * references to the members and fills them during the parse, so this object must stay in place
 * until then, and run is of use only afterwards. The size is held as text and becomes pixels in
 * run, which either completes the play options and hands them to Play, or returns 2 without
 * opening anything.
 */
#include "runner/play/play_command.h"

#include <iostream>

#include "front/window.h"

namespace runner {

PlayCommand::PlayCommand(CLI::App& cmd) {
  cmd.add_option("--size", size_,
                 "the window's size, WIDTHxHEIGHT pixels (default: a portrait phone's 9:16 at 85% of the "
                 "display's height, at most 1080x1920)");
  cmd.add_option("--script", play_.script, "play this scenario in the window first, to watch it")
      ->check(CLI::ExistingFile);
  cmd.add_option("--record", play_.record,
                 "write the session's inputs as a scenario script that racer run replays");
  // Zero and negative values are refused at the parse; 2 asks for two simulated frames per real
  // one.
  cmd.add_option("--speed", play_.speed, "run the simulation N times faster than real time")
      ->check(CLI::PositiveNumber);
  cmd.add_flag("--show-buttons", play_.show_buttons,
               "print each pressable button's window position when it changes, and each scene");
  cmd.add_flag("--show-car", play_.show_car,
               "print where the player's car is on the road each picture, and how each race ends");
  cmd.add_flag(
      "--show-rate", play_.show_rate,
      "print, once a second, the pictures shown in it and the CPU time per picture in ms: rate N MS");
  cmd.footer(
      "\nIn the window: click or touch what is on top; drag turns the car on its stand and swipes; type into "
      "a\n"
      "name field after clicking it; arrows or WASD drive, space fires NOS, P or Escape pause; in a race "
      "the\n"
      "on-screen controls are held by fingers, or by the mouse's left and right buttons as two fingers; a "
      "game\n"
      "controller drives too; F12 saves a screenshot (racer-N.png); closing the window or SIGTERM ends the\n"
      "game as a normal exit.");
}

int PlayCommand::run(const RunnerOptions& options) {
  // An absent --size leaves the text empty, and only then is the phone shape asked for. Both paths
  // must leave width and height at 1 or more, because Play::run throws otherwise.
  if (size_.empty()) {
    const front::WindowSize phone = front::Window::phone_size();
    play_.width = phone.width;
    play_.height = phone.height;
  } else if (!play_.set_size(size_)) {
    std::cerr << "racer play: --size \"" << size_ << "\" is not WIDTHxHEIGHT (for example 1280x720)\n";
    return 2;
  }
  // Play takes its own copy of the options. What it throws is not caught here but in main, which
  // prints it and exits with 2.
  return Play(options, play_, std::cout).run();
}

}  // namespace runner
