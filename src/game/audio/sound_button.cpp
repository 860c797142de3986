/*
 * Reads both sound preferences on every update, shows one object of each on/off pair and passes
 * the same state to the sound player. Because it polls, a switch changed elsewhere appears here at
 * the next update without any notification.
 */
#include "game/audio/sound_button.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/audio/sound_manager.h"
#include "game/state/pref_keys.h"

namespace game {

void SoundButton::update() {
  auto& prefs = engine().prefs();
  SoundManager* player = SoundManager::instance;

  // Only a stored 1 counts as on; any other value shows the off object and mutes.
  const bool sound = prefs.get_int(keys::Sound) == 1;
  show(sound_off, !sound);
  show(sound_on, sound);
  // _Sound sets the mute flag without writing the preference, so it can be repeated every update.
  // Sound would flip the switch each time.
  if (player) player->_Sound(sound);

  const bool music = prefs.get_int(keys::Music) == 1;
  show(music_off, !music);
  show(music_on, music);
  if (player) player->_Music(music);
}

const engine::ClassInfo& SoundButton::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<SoundButton>("SoundButton")
                                          .field("sound_on", &SoundButton::sound_on)
                                          .field("sound_off", &SoundButton::sound_off)
                                          .field("music_on", &SoundButton::music_on)
                                          .field("music_off", &SoundButton::music_off)
                                          .build();
  return ci;
}

}  // namespace game
