/*
 * Chooses between the notice and the loading view from the saved privace_once value. A value of 0
 * leaves the notice up until Close is called, while any other value starts loading at once. Both
 * paths meet in StartMenuLoad, whose flag lets LoadMenu start only once per component, even if
 * Close is called again.
 */
#include "game/startup/privacy_policy.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/state/pref_keys.h"

namespace game {

void PrivacyPolicy::awake() {
  engine::PreferenceStore& prefs = engine().prefs();
  // A missing key is written as 0, which the next test treats as not yet accepted.
  if (!prefs.has_key(keys::privace_once)) prefs.set_int(keys::privace_once, 0);
  if (prefs.get_int(keys::privace_once) == 0) {
    set_panel_flag("enablePanel");
    show(privacyPanel, true);
    return;
  }
  show(privacyPanel, false);
  show(loadingAnim, true);
  StartMenuLoad();
}

void PrivacyPolicy::Close() {
  set_panel_flag("disablePanel");
  show(privacyPanel, false);
  // The sound is optional: a missing object or audio source is passed over and the load still
  // starts.
  if (engine::SceneObject* click = engine().find(kClickSoundObject))
    if (auto* source = click->get_component<engine::AudioSource>()) source->play();
  StartMenuLoad();
  show(loadingAnim, true);
  engine().prefs().set_int(keys::privace_once, 1);
}

void PrivacyPolicy::set_panel_flag(const char* name) {
  if (!privacyPanel) return;
  if (auto* animator = privacyPanel->get_component<engine::Animator>()) animator->set_bool(name, true);
}

void PrivacyPolicy::StartMenuLoad() {
  // A background load is not owned by the scene: a second one would load the menu a second time.
  if (loading_menu_) return;
  loading_menu_ = true;
  start_coroutine(LoadMenu());
}

engine::Task PrivacyPolicy::LoadMenu() {
  co_await engine::wait_seconds(kMenuLoadDelaySeconds);
  ao = engine().load_scene_async("Menu");
  if (!ao) co_return;  // not in the build list; the engine has said so
  // Activation is held back only until the slider has been set once; the first pass of the loop
  // then releases it.
  ao->allow_scene_activation = false;
  while (!ao->is_done()) {
    // Progress is scaled so that 0.9 fills the bar: 0.45 gives 0.5, and anything from 0.9 up is
    // clamped to 1.
    if (slider) slider->set_value(static_cast<float>(std::clamp(ao->progress() / 0.9, 0.0, 1.0)));
    ao->allow_scene_activation = true;
    co_await engine::next_frame();
  }
}

const engine::ClassInfo& PrivacyPolicy::info() {
  using P = PrivacyPolicy;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<P>("PrivacyPolicy")
          .op("Close", &P::Close)
          .field("privacyPanel", &P::privacyPanel)
          .field("loadingAnim", &P::loadingAnim)
          .field("slider", &P::slider)
          .field("ao", [](const P& p) { return p.ao ? p.ao->progress() : 0.0; })
          .build();
  return ci;
}

}  // namespace game
