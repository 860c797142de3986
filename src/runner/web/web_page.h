#pragma once
// The game as a browser page: the window's loop stepped once per animation frame, the save written
// through to the browser's IndexedDB after each commit that wrote something, and what the page's script
// (index.html: window.pocketRacer) reads for tests and tools: the scene, the pressable buttons and the
// state hash.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/vehicle/route_follower.h"
#include "runner/play/play_loop.h"

namespace runner {

class WebPage {
 public:
  struct Options {
    std::optional<std::uint64_t> seed;
    std::string save = "default";  // one save per name, kept in the browser
    int width = 1080;              // the canvas in device pixels
    int height = 1920;
    bool held = false;  // frames advance only by step() from the start
  };
  // From the page's arguments: --seed N, --save NAME (letters, digits, '-' and '_'), --size WxH, --hold.
  // Throws std::invalid_argument naming what is wrong.
  static Options parse(int argc, char** argv);

  explicit WebPage(const Options& options);

  // One animation frame: one simulated frame, drawn, unless the frames are held. After the session ends
  // it does nothing.
  void frame();
  // While held, only step() advances the game (the page's events wait in the queue for it).
  void hold(bool held) { held_ = held; }
  // `frames` simulated frames as `frames` animation frames would play them, drawn only after the first
  // (which takes the page's waiting events) and the last: a held test reaches a far frame quickly.
  void step(int frames = 1);
  bool over() const { return over_; }

  std::string scene();
  // [{"path":..,"x":..,"y":..,"width":..,"height":..}] in canvas pixels from the top-left corner.
  std::string buttons_json();
  // The on-screen driving controls shown now (pedals, arrows, wheel, tilt gauge), in the same form with
  // their "kind" added.
  std::string controls_json();
  std::string hash();
  // The save as the game holds it: {"KEY": value, ...}.
  std::string prefs_json();
  // For tests that drive by touch: the steering (-1 left .. 1 right) a good driver would give the
  // player's car now, or 0 outside a race.
  double steer_hint();
  // The player's car in a race, for tests that drive by touch: {"speed": km/h, "throttle" and "steer":
  // -1..1, "distance": metres driven, "started", "over", "place", "frame" (the game's frame count),
  // "bearing": degrees right of the car's heading to the road's middle 15 m ahead}, or {} outside a race.
  std::string car_json();
  // Text from the phone's keyboard, handed to the game as the window's typed text.
  static void type(const std::string& text);
  // A reading of the phone's orientation sensor: its left-right tilt in degrees (right positive, as
  // the browser's device orientation gives it for the screen's way up), handed to the tilt scheme.
  static void tilt(double degrees);

 private:
  bool advance(std::uint64_t frames);
  void end(const std::string& why);

  PlayLoop loop_;
  std::uint64_t commits_written_ = 0;
  bool drawn_ = false;
  bool typing_ = false;
  bool held_ = false;
  platform::DriverState hint_state_;
  std::uint64_t hint_route_ = 0;
  bool over_ = false;
};

}  // namespace runner
