/*
 * Starts a coroutine that waits on the game clock and then loads the scene that nextSceneName
 * holds at that moment, not at the start.
 */
#include "game/startup/load_level.h"

#include "engine/engine.h"

namespace game {

void LoadLevel::start() {
  start_coroutine(LoadNextScene());
}

engine::Task LoadLevel::LoadNextScene() {
  co_await engine::wait_seconds(kDelaySeconds);
  engine().load_scene(nextSceneName);
}

const engine::ClassInfo& LoadLevel::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<LoadLevel>("LoadLevel").field("nextSceneName", &LoadLevel::nextSceneName).build();
  return ci;
}

}  // namespace game
