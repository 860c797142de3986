#pragma once
// One track of the race scene from content: its AI route and ranking waypoints ("Waypoints Container"),
// its grid ("Transforms"), the finish line, the checkpoint set and the NOS pickups. Tracks are built
// hidden; the race controller shows the one it races on.
namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

struct TrackSpec;

namespace track_builder {

engine::SceneObject& build(engine::Engine& engine, const TrackSpec& layout, engine::SceneObject& parent);

}  // namespace track_builder

}  // namespace game
