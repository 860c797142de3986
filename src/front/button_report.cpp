#include "front/button_report.h"

#include <cmath>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/ui_raycaster.h"

namespace front {

void ButtonReport::update(const engine::Engine& engine, const ToWindow& to_window) {
  if (engine.active_scene_name() != scene_ || engine.scene_loads() != loads_) {
    scene_ = engine.active_scene_name();
    loads_ = engine.scene_loads();
    out_ << "scene " << scene_ << "\n";
  }
  const engine::UiRaycaster ui(engine);
  std::map<std::string, glm::ivec2> now;
  for (engine::Button* b : engine.find_objects_of_type<engine::Button>()) {
    if (!b->interactable) continue;
    const auto centre = engine::UiRaycaster::screen_centre(b->game_object());
    // Only a button a press at its centre would reach: not covered, not off the screen.
    if (!centre || ui.button_at(*centre) != b) continue;
    const glm::vec2 w = to_window(*centre);
    now.emplace(b->game_object().path(), glm::ivec2(std::lround(w.x), std::lround(w.y)));
  }
  for (const auto& [path, at] : shown_)
    if (!now.count(path)) out_ << "gone " << path << "\n";
  for (const auto& [path, at] : now) {
    auto it = shown_.find(path);
    if (it == shown_.end() || it->second != at)
      out_ << "button " << at.x << " " << at.y << " " << path << "\n";
  }
  if (now != shown_) out_.flush();
  shown_ = std::move(now);
}

}  // namespace front
