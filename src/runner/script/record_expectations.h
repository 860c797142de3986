#pragma once
// Expectations about what the run recorded since the last mark: log lines, analytics events, ads shown,
// and the sounds last started.
#include <cstddef>
#include <span>

#include "runner/script/expectation.h"

namespace runner {

class RecordExpectations {
 public:
  using Words = std::span<const Word>;
  static Expectation log(Session& s, Words w);      // log | nolog [LEVEL] [~] "TEXT"
  static Expectation event(Session& s, Words w);    // event | noevent [engine] [~] NAME [KEY=VALUE...]
  static Expectation ads(Session& s, Words w);      // ads KIND OP N
  static Expectation sound(Session& s, Words w);    // music | effect EFFECT
  static Expectation contact(Session& s, Words w);  // contact | nocontact TARGET TARGET
  // How many there are now: log ... | event ... (the words of those forms) | ads KIND.
  static std::size_t count_since_mark(Session& s, Words w);
};

}  // namespace runner
