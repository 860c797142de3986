#pragma once
// Process-wide state that every application run starts without, so tests and scripted restarts never
// leak into each other. A class table's `.instance(...)` entry registers the reset of its instance
// here when the table is built (the engine builds it when the first component of the class is
// attached, before that component can register itself); any other static registers its reset beside
// its own definition:
//
//   const bool kResetsEachRun = engine::RunStatics::on_new_run([] { Menu::instance = nullptr; });
#include <functional>

namespace engine {

class RunStatics {
 public:
  // Adds `reset` to what begin_run() does; returns true so that it can initialise a constant.
  static bool on_new_run(std::function<void()> reset);
  // Runs every registered reset, in the order they were registered.
  static void begin_run();
};

}  // namespace engine
