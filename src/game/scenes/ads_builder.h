#pragma once
// The long-lived ad objects, created once per run in the start-up flow and kept through every scene
// load: the networks' clients, the ad controller with its overlays and the rewarded-interstitial offer,
// and the secondary network's presenter. A later call while a controller lives builds nothing.
namespace engine {
class Engine;
}

namespace game {

class Content;

namespace ads_builder {

void build(engine::Engine& engine, const Content& content);

}  // namespace ads_builder

}  // namespace game
