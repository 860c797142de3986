/*
 * Keeps overlay sources under rising ids and asks them afresh on each query, so no overlay list is
 * cached.
 */
#include "engine/screen_overlays.h"

namespace engine {

int ScreenOverlays::add(Source source) {
  const int id = next_id_++;
  sources_.emplace(id, std::move(source));
  return id;
}

void ScreenOverlays::remove(int id) {
  sources_.erase(id);
}

std::vector<ScreenOverlay> ScreenOverlays::shown() const {
  std::vector<ScreenOverlay> out;
  // The map iterates by ascending id, so overlays from a source added later lie above earlier
  // ones.
  for (const auto& [id, source] : sources_) source(out);
  return out;
}

std::optional<ScreenOverlay> ScreenOverlays::at(glm::vec2 screen_point) const {
  std::vector<ScreenOverlay> all = shown();
  // Walking backwards meets the top-most overlay first.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->rect.contains(screen_point)) return std::move(*it);
  return std::nullopt;
}

}  // namespace engine
