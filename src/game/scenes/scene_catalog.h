#pragma once
// The build list: every scene of the game with its build position, and the builder that assembles it
// from content. The start-up chain comes first, then the menu and the race.
//   0 "GDPR"  1 "AdsInitialization"  2 "Splash"  3 "PrivacyPolicy"  4 "Menu"  5 "GamePlay"
namespace engine {
class SceneRegistry;
}

namespace game {

class Content;

namespace scene_catalog {

// `content` must outlive the registry: builders read it whenever a scene loads.
void register_scenes(engine::SceneRegistry& registry, const Content& content);

}  // namespace scene_catalog

}  // namespace game
