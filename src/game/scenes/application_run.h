#pragma once
// Process-wide state of the game: the race selection and the static registrations. A new application run
// starts from what a fresh process would have, so tests and scripted restarts never leak into each other.
namespace game {

class ApplicationRun {
 public:
  static void begin();
};

}  // namespace game
