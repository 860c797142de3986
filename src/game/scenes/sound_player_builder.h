#pragma once
// The sound player object as every directly openable scene holds it: the player with its music and
// effects sources and clips. Copies in later scenes remove their player component on creation.
namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

class Content;

namespace sound_player_builder {

engine::SceneObject& build(engine::Engine& engine, const Content& content);

}  // namespace sound_player_builder

}  // namespace game
