#pragma once
// The start-up chain's scenes, from launch to the menu: the consent step (which also holds the
// long-lived sound player and service starter), the ad start-up step (which brings the long-lived ad
// controller), the splash with its privacy notice and the privacy screen, each wired to the next.
namespace engine {
class Engine;
}

namespace game {

class Content;

namespace startup_scene_builder {

void build_gdpr(engine::Engine& engine, const Content& content);
void build_ads_initialization(engine::Engine& engine, const Content& content);
void build_splash(engine::Engine& engine, const Content& content);
void build_privacy_policy(engine::Engine& engine, const Content& content);

}  // namespace startup_scene_builder

}  // namespace game
