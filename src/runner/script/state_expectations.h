#pragma once
// Expectations about the state of the run: the scene, stored data, the race selection, fields of
// components, and what a player sees of an object.
#include <span>

#include "runner/script/expectation.h"

namespace runner {

class StateExpectations {
 public:
  using Words = std::span<const Word>;
  static Expectation scene(Session& s, Words w);
  static Expectation texts(Session& s, Words w);
  static Expectation pref(Session& s, Words w);
  static Expectation constant(Session& s, Words w);
  static Expectation field(Session& s, Words w);     // CLASS.FIELD OP VALUE
  static Expectation near(Session& s, Words w);      // CLASS.FIELD ~ VALUE TOLERANCE
  static Expectation state(Session& s, Words w);     // TARGET active|hidden|interactable|disabled
  static Expectation text(Session& s, Words w);      // TARGET text [~] "TEXT"
  static Expectation distance(Session& s, Words w);  // distance TARGET TARGET OP METRES
  static Expectation app(Session& s, Words w);       // app quit | app url [~] "TEXT" | app share [~] "TEXT"
};

}  // namespace runner
