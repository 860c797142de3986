#pragma once
// A sound asset as the game sees it: a name and how long it plays. Content owns clips for the whole
// process; sources hold plain pointers to them.
#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  double length = 0.0;  // seconds of real time
};

}  // namespace engine
