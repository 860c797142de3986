/*
 * Finds what can be pressed now, turns the centres into whole window pixels and prints the
 * differences from the previous call. update fills a fresh map, compares it with shown_ both ways
 * and then stores it, so shown_ is what the reader was last told. A scene line goes out ahead of
 * the changes that came with it.
 */
#include "front/button_report.h"

#include <cmath>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/ui_raycaster.h"
#include "platform/vehicle/touch_control.h"

namespace front {

std::vector<ButtonReport::Pressable> ButtonReport::pressable(const engine::Engine& engine) {
  const engine::UiRaycaster ui(engine);
  std::vector<Pressable> found;
  for (engine::Button* b : engine.find_objects_of_type<engine::Button>()) {
    if (!b->interactable) continue;
    const auto centre = engine::UiRaycaster::screen_centre(b->game_object());
    // The hit test must give back this very button at its own centre, so one covered there is left
    // out even if its edges are free.
    if (!centre || ui.button_at(*centre) != b) continue;
    const engine::SceneObject& o = b->game_object();
    const auto corners = o.get_component<engine::RectTransform>()->world_corners();
    const engine::SceneObject& canvas = *engine::UiRaycaster::canvas_of(o);
    const glm::vec2 a = engine::UiRaycaster::world_to_screen(canvas, corners[0]);
    const glm::vec2 c = engine::UiRaycaster::world_to_screen(canvas, corners[2]);
    found.push_back({o.path(), *centre, glm::min(a, c), glm::max(a, c)});
  }
  return found;
}

void ButtonReport::update(const engine::Engine& engine, const ToWindow& to_window) {
  // The load count catches the same scene being loaded again, when the name stays equal.
  if (engine.active_scene_name() != scene_ || engine.scene_loads() != loads_) {
    scene_ = engine.active_scene_name();
    loads_ = engine.scene_loads();
    out_ << "scene " << scene_ << "\n";
  }
  std::map<std::string, glm::ivec2> now;
  for (const Pressable& p : pressable(engine)) {
    const glm::vec2 w = to_window(p.centre);
    // Rounding to whole pixels keeps movements too small to change the pixel from being printed.
    // If two buttons share a path, emplace keeps the first.
    now.emplace(p.path, glm::ivec2(std::lround(w.x), std::lround(w.y)));
  }
  // The on-screen driving controls are held, not tapped: said as controls.
  const engine::UiRaycaster ui(engine);
  for (const platform::TouchControl* c : engine.find_objects_of_type<platform::TouchControl>()) {
    const auto centre = engine::UiRaycaster::screen_centre(c->game_object());
    if (!centre) continue;
    // The hit may land on a child of the control, so the search climbs until it meets the control
    // or runs out of parents.
    const engine::SceneObject* top = ui.target_at(*centre);
    while (top && top != &c->game_object()) top = top->parent();
    if (!top) continue;
    const glm::vec2 w = to_window(*centre);
    now.emplace("control " + c->game_object().path(), glm::ivec2(std::lround(w.x), std::lround(w.y)));
  }
  // Keys are "PATH" for buttons and "control PATH" for driving controls.
  const auto split = [](const std::string& key) {
    // The 8 is the length of "control " with its space.
    return key.starts_with("control ") ? std::pair<std::string, std::string>{"control", key.substr(8)}
                                       : std::pair<std::string, std::string>{"button", key};
  };
  for (const auto& [key, at] : shown_)
    if (!now.count(key)) out_ << "gone " << split(key).second << "\n";
  for (const auto& [key, at] : now) {
    auto it = shown_.find(key);
    const auto [word, path] = split(key);
    if (it == shown_.end() || it->second != at)
      out_ << word << " " << at.x << " " << at.y << " " << path << "\n";
  }
  if (now != shown_) out_.flush();
  shown_ = std::move(now);
}

}  // namespace front
