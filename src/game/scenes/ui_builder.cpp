/*
 * Makes widgets as scene objects that carry a RectTransform. The makers all go through panel, then
 * add text, an image or a button as needed. The static helpers declare, at, grid and stack write
 * the role, place and child layout into that RectTransform and return or pass on the same widget,
 * so calls can be nested. On an object without a RectTransform they change nothing and report
 * nothing.
 */
#include "game/scenes/ui_builder.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "game/scenes/ui_places.h"

namespace game {

// A null parent makes a root object. The RectTransform is added here because the static helpers
// look it up and skip a widget that lacks one.
engine::SceneObject& UiBuilder::panel(const std::string& name, engine::SceneObject* parent, bool shown) {
  engine::SceneObject& o = engine_.create_object(name, parent);
  o.add_component<engine::RectTransform>();
  o.set_active(shown);
  return o;
}

engine::SceneObject& UiBuilder::canvas(const std::string& name) {
  return stack(panel(name, nullptr));
}

engine::SceneObject& UiBuilder::dialog(const std::string& name, engine::SceneObject* parent, bool shown) {
  engine::SceneObject& o = panel(name, parent, shown);
  declare(o, engine::WidgetRole::dialog);
  return o;
}

// The object's name is fixed, so two titles under one parent share the name "Title".
engine::Text& UiBuilder::title(const std::string& text, engine::SceneObject& parent, bool shown) {
  engine::Text& t = label("Title", text, parent, shown);
  declare(t.game_object(), engine::WidgetRole::title);
  return t;
}

void UiBuilder::declare(engine::SceneObject& widget, engine::WidgetRole role) {
  if (auto* r = widget.get_component<engine::RectTransform>()) r->role = role;
}

engine::SceneObject& UiBuilder::at(engine::SceneObject& widget, const engine::WidgetPlace& place) {
  if (auto* r = widget.get_component<engine::RectTransform>()) r->place = place;
  return widget;
}

// Shares the child_layout field with stack, so the later of the two calls on a container decides
// its layout. The column count is stored as given.
engine::SceneObject& UiBuilder::grid(engine::SceneObject& container, int columns) {
  if (auto* r = container.get_component<engine::RectTransform>()) {
    r->child_layout = engine::ChildLayout::grid;
    r->grid_columns = columns;
  }
  return container;
}

engine::SceneObject& UiBuilder::stack(engine::SceneObject& container) {
  if (auto* r = container.get_component<engine::RectTransform>()) r->child_layout = engine::ChildLayout::fill;
  return container;
}

engine::Text& UiBuilder::label(const std::string& name, const std::string& text, engine::SceneObject& parent,
                               bool shown) {
  engine::SceneObject& o = panel(name, &parent, shown);
  auto& t = o.add_component<engine::Text>();
  t.text = text;
  return t;
}

// Passing a Text picks the template form of at, which places the text's object and hands the Text
// back. The shared place spans 5% to 95% of the parent's width and 45% to 70% of its height.
engine::Text& UiBuilder::message(const std::string& name, const std::string& text,
                                 engine::SceneObject& parent, bool shown) {
  return at(label(name, text, parent, shown), ui_places::kMessage);
}

engine::Button& UiBuilder::button(const std::string& name, const std::string& caption,
                                  engine::SceneObject& parent, bool shown) {
  engine::SceneObject& o = panel(name, &parent, shown);
  o.add_component<engine::Image>();
  auto& b = o.add_component<engine::Button>();
  // An empty caption makes a button with no child label at all, so code that looks for "Label"
  // must allow for its absence.
  if (!caption.empty()) declare(label("Label", caption, o).game_object(), engine::WidgetRole::caption);
  return b;
}

engine::Image& UiBuilder::bar(const std::string& name, engine::SceneObject& parent, bool shown,
                              engine::WidgetRole role) {
  engine::SceneObject& o = panel(name, &parent, shown);
  declare(o, role);
  auto& img = o.add_component<engine::Image>();
  img.set_fill_amount(1.0f);
  return img;
}

}  // namespace game
