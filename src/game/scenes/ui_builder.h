#pragma once
// Small helpers that scene builders use to lay out screens: panels, labels, buttons and bars. Names are
// what `print screen` shows, so they should say what the thing is.
#include <string>

#include "engine/widget_place.h"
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
  // A root panel whose screens each cover it; one shows at a time.
  engine::SceneObject& canvas(const std::string& name = "Canvas");
  // A panel over the screen: it takes every tap outside its own controls.
  engine::SceneObject& dialog(const std::string& name, engine::SceneObject* parent, bool shown = true);
  // A panel's heading "Title".
  engine::Text& title(const std::string& text, engine::SceneObject& parent, bool shown = true);
  engine::Text& label(const std::string& name, const std::string& text, engine::SceneObject& parent,
                      bool shown = true);
  // A panel's question or notice, across its middle.
  engine::Text& message(const std::string& name, const std::string& text, engine::SceneObject& parent,
                        bool shown = true);
  // A button with its caption as a child label "Label" (a caption).
  engine::Button& button(const std::string& name, const std::string& caption, engine::SceneObject& parent,
                         bool shown = true);
  // A fill image, starting full: a gauge that speaks for itself, or a stat bar captioned with its name.
  engine::Image& bar(const std::string& name, engine::SceneObject& parent, bool shown = true,
                     engine::WidgetRole role = engine::WidgetRole::gauge);
  // Declares what a widget the builder made some other way is.
  static void declare(engine::SceneObject& widget, engine::WidgetRole role);
  // Declares where a widget sits in its parent; returns the widget, so it can be placed as it is made.
  static engine::SceneObject& at(engine::SceneObject& widget, const engine::WidgetPlace& place);
  template <class C>
  static C& at(C& component, const engine::WidgetPlace& place) {
    at(component.game_object(), place);
    return component;
  }
  // The children of `container` without a place of their own form a grid of equal cells.
  static engine::SceneObject& grid(engine::SceneObject& container, int columns);
  // The children of `container` without a place of their own each cover it.
  static engine::SceneObject& stack(engine::SceneObject& container);

 private:
  engine::Engine& engine_;
};

}  // namespace game
