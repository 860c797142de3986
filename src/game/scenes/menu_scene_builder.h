#pragma once
// The "Menu" scene: the main menu, car selection with its stand and display cars, mode selection,
// difficulty and the level grid, settings, exit and loading overlays, the badge, the coin counters and
// the panels the rewards fill, all built from content and wired to the front end's operations.
namespace engine {
class Engine;
}

namespace game {

class Content;

namespace menu_scene_builder {

void build(engine::Engine& engine, const Content& content);

}  // namespace menu_scene_builder

}  // namespace game
