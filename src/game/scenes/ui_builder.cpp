#include "game/scenes/ui_builder.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"

namespace game {

engine::SceneObject& UiBuilder::panel(const std::string& name, engine::SceneObject* parent, bool shown) {
  engine::SceneObject& o = engine_.create_object(name, parent);
  o.add_component<engine::RectTransform>();
  o.set_active(shown);
  return o;
}

engine::SceneObject& UiBuilder::dialog(const std::string& name, engine::SceneObject* parent, bool shown) {
  engine::SceneObject& o = panel(name, parent, shown);
  declare(o, engine::WidgetRole::dialog);
  return o;
}

engine::Text& UiBuilder::title(const std::string& text, engine::SceneObject& parent, bool shown) {
  engine::Text& t = label("Title", text, parent, shown);
  declare(t.game_object(), engine::WidgetRole::title);
  return t;
}

void UiBuilder::declare(engine::SceneObject& widget, engine::WidgetRole role) {
  if (auto* r = widget.get_component<engine::RectTransform>()) r->role = role;
}

engine::Text& UiBuilder::label(const std::string& name, const std::string& text, engine::SceneObject& parent,
                               bool shown) {
  engine::SceneObject& o = panel(name, &parent, shown);
  auto& t = o.add_component<engine::Text>();
  t.text = text;
  return t;
}

engine::Button& UiBuilder::button(const std::string& name, const std::string& caption,
                                  engine::SceneObject& parent, bool shown) {
  engine::SceneObject& o = panel(name, &parent, shown);
  o.add_component<engine::Image>();
  auto& b = o.add_component<engine::Button>();
  if (!caption.empty()) label("Label", caption, o);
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
