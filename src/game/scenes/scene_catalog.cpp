#include "game/scenes/scene_catalog.h"

#include "engine/engine.h"
#include "engine/scene_registry.h"
#include "game/content/content.h"
#include "game/scenes/menu_scene_builder.h"
#include "game/scenes/race_scene_builder.h"
#include "game/scenes/startup_scene_builder.h"

namespace game {

void SceneCatalog::register_scenes(engine::SceneRegistry& registry, const Content& content) {
  const Content* c = &content;
  // The start-up chain: consent, ad start-up, splash, privacy notice.
  registry.add("GDPR", [c](engine::Engine& e) { StartupSceneBuilder::build_gdpr(e, *c); });
  registry.add("AdsInitialization",
               [c](engine::Engine& e) { StartupSceneBuilder::build_ads_initialization(e, *c); });
  registry.add("Splash", [c](engine::Engine& e) { StartupSceneBuilder::build_splash(e, *c); });
  registry.add("PrivacyPolicy", [c](engine::Engine& e) { StartupSceneBuilder::build_privacy_policy(e, *c); });
  registry.add("Menu", [c](engine::Engine& e) { MenuSceneBuilder::build(e, *c); });
  registry.add("GamePlay", [c](engine::Engine& e) { RaceSceneBuilder::build(e, *c); });
}

}  // namespace game
