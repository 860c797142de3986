#include "game/scenes/startup_scene_builder.h"

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "game/ads/services_initializer.h"
#include "game/content/content.h"
#include "game/content/startup_content.h"
#include "game/scenes/ads_builder.h"
#include "game/scenes/sound_player_builder.h"
#include "game/scenes/ui_builder.h"
#include "game/scenes/ui_places.h"
#include "game/startup/gdpr_script.h"
#include "game/startup/privacy_policy.h"
#include "game/startup/splash.h"
#include "game/startup/start_game_with_gdpr.h"

namespace game {

namespace {

using engine::SceneObject;

const StartupContent& startup_content(const Content& content) {
  return content.startup();
}

// A notice panel: title, text and the accept button, which calls `target`'s `op`.
SceneObject& notice(UiBuilder& ui, const std::string& name, const NoticeTexts& texts, SceneObject& canvas,
                    engine::Component& target, const char* op) {
  SceneObject& panel = ui.dialog(name, &canvas);
  ui.title(texts.title, panel);
  ui.label("Notice", texts.notice, panel);
  ui.button("Accept", texts.accept, panel).bind(target, op);
  return panel;
}

}  // namespace

void startup_scene_builder::build_gdpr(engine::Engine& engine, const Content& content) {
  const StartupContent& data = startup_content(content);
  sound_player_builder::build(engine, content);
  // Lives for the whole run from here; the menu asks it for the remote switches.
  engine.create_object("ServicesInitializer").add_component<ServicesInitializer>();
  auto& consent = engine.create_object("GDPR").add_component<GDPRScript>();
  consent.nextSceneName = "AdsInitialization";
  consent.testDeviceHashedId = data.test_device_hashed_id();
}

void startup_scene_builder::build_ads_initialization(engine::Engine& engine, const Content& content) {
  // The ad controller starts only once the consent step is over, and lives for the rest of the run.
  ads_builder::build(engine, content);
  engine.create_object("StartGame").add_component<StartGameWithGDPR>().nextSceneName = "Splash";
}

void startup_scene_builder::build_splash(engine::Engine& engine, const Content& content) {
  const NoticeTexts& texts = startup_content(content).splash();
  UiBuilder ui(engine);
  SceneObject& canvas = ui.canvas();
  auto& splash = engine.create_object("Splash").add_component<Splash>();
  // The splash's notice covers the whole screen; the privacy policy's is a card.
  splash.privacyPannel =
      &UiBuilder::at(notice(ui, "PrivacyPannel", texts, canvas, splash, "okbtn"), ui_places::kFill);
  splash.loadingPannel = &ui.dialog("LoadingPannel", &canvas, false);
  ui.message("Label", texts.loading, *splash.loadingPannel);
}

void startup_scene_builder::build_privacy_policy(engine::Engine& engine, const Content& content) {
  const NoticeTexts& texts = startup_content(content).privacy_policy();
  UiBuilder ui(engine);
  SceneObject& canvas = ui.canvas();
  auto& screen = engine.create_object("PrivacyPolicy").add_component<PrivacyPolicy>();
  // Hidden until the screen decides: the notice on a first launch, the loading state afterwards.
  screen.privacyPanel = &notice(ui, "PrivacyPanel", texts, canvas, screen, "Close");
  screen.privacyPanel->add_component<engine::Animator>();
  screen.privacyPanel->set_active(false);
  screen.loadingAnim = &ui.dialog("LoadingAnim", &canvas, false);
  ui.message("Label", texts.loading, *screen.loadingAnim);
  screen.slider = &UiBuilder::at(ui.panel("LoadingBar", screen.loadingAnim), {0.15f, 0.36f, 0.85f, 0.4f})
                       .add_component<engine::Slider>();

  auto& click = engine.create_object(PrivacyPolicy::kClickSoundObject).add_component<engine::AudioSource>();
  click.play_on_awake = false;
  click.clip = content.clip(content.sound_player().clips.at("click"));
}

}  // namespace game
