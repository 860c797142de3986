#pragma once
// `print screen`: the visible screen as a player sees it, one line per thing shown, indented by depth:
// panels by name, texts in quotes, buttons in brackets with whether they can be pressed, images and bars
// with their fill. Only objects active in hierarchy are shown.
#include <ostream>

namespace engine {
class Engine;
}

namespace runner {

class ScreenPrinter {
 public:
  static void print(engine::Engine& engine, std::ostream& out);
};

}  // namespace runner
