#pragma once
// A script played in the window runs on a stack of its own, so that the window's loop stays a frame
// stepped from outside: each resume runs the script up to the end of its next frame, where the script
// yields, and returns. Scripts run frames deep inside their commands (wait until, drag), which could not
// otherwise hand the picture back between frames. Same thread throughout: the engine's per-thread state
// holds. Not available in the browser, which has no script to play.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

namespace runner {

class ScriptFiber {
 public:
  // The body does not run until the first resume.
  explicit ScriptFiber(std::function<void()> body, std::size_t stack_bytes = std::size_t{16} << 20);
  ~ScriptFiber();  // the body must have ended (it ends on its own, or by an exception thrown at a yield)
  ScriptFiber(const ScriptFiber&) = delete;
  ScriptFiber& operator=(const ScriptFiber&) = delete;

  // Runs the body until it yields or ends; false once it has ended. An exception that leaves the body is
  // thrown here.
  bool resume();
  // From inside the body: back to the caller of resume, until the next resume.
  void yield();
  bool inside() const { return inside_; }
  bool ended() const { return ended_; }

 private:
  struct Context;
  static void entry(unsigned low, unsigned high);
  void run_body();

  std::function<void()> body_;
  std::unique_ptr<Context> context_;
  bool inside_ = false;
  bool ended_ = false;
  std::exception_ptr failure_;
};

}  // namespace runner
