#pragma once
// The "GamePlay" scene: the race controller and its helpers, the tracks, the cameras, the intro and the
// race HUD with its panels, all from content.
namespace engine {
class Engine;
}

namespace game {

class Content;

namespace race_scene_builder {

void build(engine::Engine& engine, const Content& content);

}  // namespace race_scene_builder

}  // namespace game
