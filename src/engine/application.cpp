/*
 * Numbers pause listeners from 1 upwards and tells them of each background change.
 */
#include "engine/application.h"

#include <algorithm>

namespace engine {

int Application::add_pause_listener(std::function<void(bool)> listener) {
  const int id = next_listener_++;
  pause_listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Application::remove_pause_listener(int id) {
  std::erase_if(pause_listeners_, [id](const auto& l) { return l.first == id; });
}

void Application::notify_pause(bool paused) {
  in_background_ = paused;
  // Runs over a copy, since a listener may add or remove listeners while being called.
  auto listeners = pause_listeners_;
  for (auto& [id, fn] : listeners) fn(paused);
}

}  // namespace engine
