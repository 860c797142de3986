#include "game/scenes/scene_catalog.h"

#include "engine/engine.h"
#include "engine/scene_registry.h"
#include "engine/text.h"
#include "game/audio/sound_button.h"
#include "game/scenes/content.h"
#include "game/scenes/race_scene_builder.h"
#include "game/scenes/sound_player_builder.h"

namespace game {

namespace {

engine::GameObject& label(engine::Engine& e, const char* name, const char* text, engine::GameObject& parent) {
  engine::GameObject& o = e.create_object(name, &parent);
  o.add_component<engine::Text>().text = text;
  return o;
}

// The sound and music switch display of a settings screen.
void build_sound_switches(engine::Engine& e, engine::GameObject& panel) {
  auto& display = panel.add_component<SoundButton>();
  display.sound_on = &label(e, "SoundOn", "Sound: on", panel);
  display.sound_off = &label(e, "SoundOff", "Sound: off", panel);
  display.music_on = &label(e, "MusicOn", "Music: on", panel);
  display.music_off = &label(e, "MusicOff", "Music: off", panel);
}

}  // namespace

void SceneCatalog::register_scenes(engine::SceneRegistry& registry, const Content& content) {
  const Content* c = &content;
  // The start-up chain: consent, ad start-up, splash, privacy notice.
  registry.add("GDPR", [c](engine::Engine& e) { SoundPlayerBuilder::build(e, *c); });
  registry.add("AdsInitialization", [](engine::Engine&) {});
  registry.add("Splash", [](engine::Engine&) {});
  registry.add("PrivacyPolicy", [](engine::Engine&) {});
  registry.add("Menu", [c](engine::Engine& e) {
    SoundPlayerBuilder::build(e, *c);
    engine::GameObject& canvas = e.create_object("Canvas");
    engine::GameObject& settings = e.create_object("Settings", &canvas);
    build_sound_switches(e, settings);
  });
  registry.add("GamePlay", [c](engine::Engine& e) { RaceSceneBuilder::build(e, *c); });
}

}  // namespace game
