#pragma once
// `print screen`: the visible screen as a player sees it, one line per thing shown, indented by depth:
// panels by name, texts in quotes, buttons in brackets with whether they can be pressed, images and bars
// with their fill. Only objects active in hierarchy are shown; the banners on screen follow, each with its
// size (density-independent units) and anchor.
#include <ostream>

namespace engine {
class Engine;
}

namespace runner {

class ScreenPrinter {
 public:
  static void print(engine::Engine& engine, std::ostream& out);

 private:
  static void print_banners(engine::Engine& engine, std::ostream& out);
};

}  // namespace runner
