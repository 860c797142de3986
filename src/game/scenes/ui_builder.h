#pragma once
// Small helpers that scene builders use to lay out screens: panels, labels, buttons and bars. Names are
// what `print screen` shows, so they should say what the thing is.
#include <string>

#include "engine/widget_role.h"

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
  // A panel over the screen: it takes every tap outside its own controls.
  engine::SceneObject& dialog(const std::string& name, engine::SceneObject* parent, bool shown = true);
  // A panel's heading "Title".
  engine::Text& title(const std::string& text, engine::SceneObject& parent, bool shown = true);
  engine::Text& label(const std::string& name, const std::string& text, engine::SceneObject& parent,
                      bool shown = true);
  // A button with its caption as a child label "Label".
  engine::Button& button(const std::string& name, const std::string& caption, engine::SceneObject& parent,
                         bool shown = true);
  // A fill image, starting full: a gauge that speaks for itself, or a stat bar captioned with its name.
  engine::Image& bar(const std::string& name, engine::SceneObject& parent, bool shown = true,
                     engine::WidgetRole role = engine::WidgetRole::gauge);
  // Declares what a widget the builder made some other way is.
  static void declare(engine::SceneObject& widget, engine::WidgetRole role);

 private:
  engine::Engine& engine_;
};

}  // namespace game
