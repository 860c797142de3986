#include "game/scenes/scene_catalog.h"

#include "engine/engine.h"
#include "engine/scene_registry.h"
#include "game/content/content.h"
#include "game/scenes/menu_scene_builder.h"
#include "game/scenes/race_scene_builder.h"
#include "game/scenes/startup_scene_builder.h"

namespace game {

void scene_catalog::register_scenes(engine::SceneRegistry& registry, const Content& content) {
  const Content* c = &content;
  // The start-up chain: consent, ad start-up, splash, privacy notice.
  registry.add("GDPR", [c](engine::Engine& e) { startup_scene_builder::build_gdpr(e, *c); });
  registry.add("AdsInitialization",
               [c](engine::Engine& e) { startup_scene_builder::build_ads_initialization(e, *c); });
  registry.add("Splash", [c](engine::Engine& e) { startup_scene_builder::build_splash(e, *c); });
  registry.add("PrivacyPolicy",
               [c](engine::Engine& e) { startup_scene_builder::build_privacy_policy(e, *c); });
  registry.add("Menu", [c](engine::Engine& e) { menu_scene_builder::build(e, *c); });
  registry.add("GamePlay", [c](engine::Engine& e) { race_scene_builder::build(e, *c); });
}

}  // namespace game
