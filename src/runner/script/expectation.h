#pragma once
// One checkable statement about the run, parsed once from script words and evaluated as often as needed
// (`expect` checks it once, `until` after every frame).
#include <functional>
#include <span>
#include <string>

#include "runner/script/script_line.h"

namespace runner {

class Session;

struct Outcome {
  bool held = false;
  std::string expected;
  std::string seen;
};

class Expectation {
 public:
  explicit Expectation(std::function<Outcome()> check) : check_(std::move(check)) {}

  // The form the words take, from the expectation table. Throws ScriptError when they fit none
  // (with that form's usage when only its arguments are wrong).
  static Expectation parse(Session& session, std::span<const Word> words);
  Outcome check() const { return check_(); }

 private:
  std::function<Outcome()> check_;
};

}  // namespace runner
