#pragma once
// The built-in playthrough of `racer demo`, written in the script language so it reads like a test.
#include <string>

namespace runner {

class Demo {
 public:
  static const std::string& script();
};

}  // namespace runner
