/*
 * Plays named effects on two audio sources and keeps the two switches in the preferences.
 * PlayAudioClip asks route for the source and clip, while last_started searches the same mapping
 * backwards, so a change in route affects both. Sound and Music flip a stored switch and set the
 * matching mute flag; _Sound and _Music set only the flag.
 */
#include "game/audio/sound_manager.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/state/pref_keys.h"

namespace game {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::awake() {
  if (instance) {
    // The registered player keeps playing; this copy's sources stay silent with their scene.
    remove();
    return;
  }
  instance = this;
  game_object().dont_destroy_on_load();
}

// Only the preferences are written here; the sources' mute flags are not touched.
void SoundManager::start() {
  // Both switches start on in every run; the previous run's choice is not restored.
  engine().prefs().set_int(keys::Sound, 1);
  engine().prefs().set_int(keys::Music, 1);
}

// A copy that removed itself in awake never registered, so its destruction leaves the running
// player's registration alone.
void SoundManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

// The first four effects go to the music source and the others to the effects source, except
// StartRace, which has no sound. The pointers are returned as they stand and may be null, so
// callers must check the source.
std::optional<SoundManager::Route> SoundManager::route(Effects e) const {
  switch (e) {
    case Effects::MainMenu:
      return Route{bg_audio, mainMenu};
    case Effects::GamePlay:
      return Route{bg_audio, gamePlay};
    case Effects::LevelComplete:
      return Route{bg_audio, levelComplete};
    case Effects::LevelFail:
      return Route{bg_audio, levelFail};
    case Effects::Click:
      return Route{audio, click};
    case Effects::Purchased:
      return Route{audio, purchased};
    case Effects::Boost:
      return Route{audio, boost};
    case Effects::SelectMode:
      return Route{audio, selectMode};
    case Effects::NextCar:
      return Route{audio, nextCar};
    case Effects::Ok:
      return Route{audio, ok};
    case Effects::StartRace:
      return std::nullopt;
    case Effects::NextLevel:
      return Route{audio, nextLevel};
    case Effects::Three:
      return Route{audio, _3};
    case Effects::Two:
      return Route{audio, _2};
    case Effects::One:
      return Route{audio, _1};
    case Effects::Go:
      return Route{audio, _G0};
    case Effects::CarCollide:
      return Route{audio, _collideCar};
  }
  return std::nullopt;  // values outside the enumeration
}

void SoundManager::PlayAudioClip(Effects _effects) {
  // "Music" gates everything, effects included.
  if (engine().prefs().get_int(keys::Music) != 1) return;
  const auto r = route(_effects);
  if (!r || !r->source) return;
  // Each source holds one clip at a time: playing Click after Boost replaces the clip on the
  // effects source, while the music source carries on.
  r->source->clip = r->clip;
  r->source->play();
  if (_effects == Effects::MainMenu) engine().log().info("Method Call");
}

// Flips the stored switch. A stored 0 becomes 1 and unmutes; a stored 1 becomes 0 and mutes. Any
// other value, such as 2, also counts as on and becomes 0.
void SoundManager::Sound() {
  auto& prefs = engine().prefs();
  const bool on = prefs.get_int(keys::Sound) == 0;
  prefs.set_int(keys::Sound, on ? 1 : 0);
  if (audio) audio->mute = !on;
}

// Flips like Sound, but for the music source. Since PlayAudioClip tests the same key, switching it
// off also keeps new effects from starting. The music is muted, not stopped, so its playback
// position is not reset here.
void SoundManager::Music() {
  auto& prefs = engine().prefs();
  const bool on = prefs.get_int(keys::Music) == 0;
  prefs.set_int(keys::Music, on ? 1 : 0);
  if (bg_audio) bg_audio->mute = !on;
}

void SoundManager::_Sound(bool on) {
  if (audio) audio->mute = !on;
}

void SoundManager::_Music(bool on) {
  if (bg_audio) bg_audio->mute = !on;
}

// Stops the music source whatever name is given.
void SoundManager::stopmusic(std::string /*soundname*/) {
  if (bg_audio) bg_audio->stop();
}

// Tries the effects in number order and returns the first whose source and clip both match. If
// Click (4) and Ok (9) shared one clip, the answer would be Click for either.
std::optional<Effects> SoundManager::last_started(const engine::AudioSource* source) const {
  if (!source || !source->last_started()) return std::nullopt;
  // The upper bound is the number of CarCollide, the last effect, and must grow with the
  // enumeration.
  for (int i = 0; i <= 16; ++i) {
    const auto e = static_cast<Effects>(i);
    const auto r = route(e);
    if (r && r->source == source && r->clip == source->last_started()) return e;
  }
  return std::nullopt;
}

const engine::ClassInfo& SoundManager::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<SoundManager>("SoundManager")
                                          .instance(&SoundManager::instance)
                                          .op("PlayAudioClip", &SoundManager::PlayAudioClip)
                                          .op("Sound", &SoundManager::Sound)
                                          .op("Music", &SoundManager::Music)
                                          .op("_Sound", &SoundManager::_Sound)
                                          .op("_Music", &SoundManager::_Music)
                                          .op("stopmusic", &SoundManager::stopmusic)
                                          .field("audio", &SoundManager::audio)
                                          .field("bg_audio", &SoundManager::bg_audio)
                                          .build();
  return ci;
}

}  // namespace game
