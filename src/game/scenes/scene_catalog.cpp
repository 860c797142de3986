/*
 * Registers a builder function for each of the six scenes without building any of them. When a
 * scene is built, its function runs the scene's builder on the engine and then the layout pass,
 * which needs the finished object tree and the places declared in it.
 */
#include "game/scenes/scene_catalog.h"

#include "engine/engine.h"
#include "engine/scene_registry.h"
#include "game/content/content.h"
#include "game/scenes/menu_scene_builder.h"
#include "game/scenes/race_scene_builder.h"
#include "game/scenes/screen_layout.h"
#include "game/scenes/startup_scene_builder.h"

namespace game {

void scene_catalog::register_scenes(engine::SceneRegistry& registry, const Content& content) {
  const Content* c = &content;
  // Every scene is laid out once built, before its objects come to life.
  const auto laid_out = [](auto build) {
    // The builder is captured by value because the returned function is kept after this call has
    // ended.
    return [build](engine::Engine& e) {
      build(e);
      screen_layout::apply(e);
    };
  };
  // The start-up chain: consent, ad start-up, splash, privacy notice.
  registry.add("GDPR", laid_out([c](engine::Engine& e) { startup_scene_builder::build_gdpr(e, *c); }));
  registry.add("AdsInitialization",
               laid_out([c](engine::Engine& e) { startup_scene_builder::build_ads_initialization(e, *c); }));
  registry.add("Splash", laid_out([c](engine::Engine& e) { startup_scene_builder::build_splash(e, *c); }));
  registry.add("PrivacyPolicy",
               laid_out([c](engine::Engine& e) { startup_scene_builder::build_privacy_policy(e, *c); }));
  // The calls follow the build positions listed in the header, so a new scene should be added at
  // its own position.
  registry.add("Menu", laid_out([c](engine::Engine& e) { menu_scene_builder::build(e, *c); }));
  registry.add("GamePlay", laid_out([c](engine::Engine& e) { race_scene_builder::build(e, *c); }));
}

}  // namespace game
