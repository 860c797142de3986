#pragma once
// Small helpers that scene builders use to lay out screens: panels, labels, buttons and bars. Names are
// what `print screen` shows, so they should say what the thing is.
#include <string>

namespace engine {
class Button;
class Engine;
class SceneObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class UiBuilder {
 public:
  explicit UiBuilder(engine::Engine& engine) : engine_(engine) {}

  engine::SceneObject& panel(const std::string& name, engine::SceneObject* parent, bool shown = true);
  engine::Text& label(const std::string& name, const std::string& text, engine::SceneObject& parent,
                      bool shown = true);
  // A button with its caption as a child label "Label".
  engine::Button& button(const std::string& name, const std::string& caption, engine::SceneObject& parent,
                         bool shown = true);
  // A fill image (a gauge or a stat bar), starting full.
  engine::Image& bar(const std::string& name, engine::SceneObject& parent, bool shown = true);

 private:
  engine::Engine& engine_;
};

}  // namespace game
