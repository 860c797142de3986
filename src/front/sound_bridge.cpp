/*
 * Keeps mixer voices in step with the audio sources of an engine. Each update compares a source's
 * running counts with those remembered from the previous update and starts voices for the
 * difference, then carries over stops, pause and volume. Sources no longer found are silenced and
 * forgotten.
 */
#include "front/sound_bridge.h"

#include <set>

#include "engine/audio_source.h"
#include "engine/engine.h"

namespace front {

void SoundBridge::update(const engine::Engine& engine) {
  std::set<const engine::AudioSource*> live;
  for (engine::Component* c : engine.ordered_components()) {
    auto* source = dynamic_cast<const engine::AudioSource*>(c);
    if (!source || source->removed()) continue;
    live.insert(source);
    follow(*source, sources_[source]);
  }
  // The keys here may point to freed sources, so they are only compared, never dereferenced.
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (live.count(it->first)) {
      ++it;
      continue;
    }
    silence(it->second);
    it = sources_.erase(it);
  }
  engines_.update(engine);
}

void SoundBridge::clear() {
  for (auto& [source, t] : sources_) silence(t);
  sources_.clear();
  engines_.clear();
}

// The remembered counts stay, so a silenced source does not start its old shots again at the next
// update.
void SoundBridge::silence(Tracked& t) {
  mixer_.stop(t.clip_voice);
  for (auto v : t.shot_voices) mixer_.stop(v);
  t.clip_voice = 0;
  t.shot_voices.clear();
}

void SoundBridge::follow(const engine::AudioSource& source, Tracked& t) {
  // A new source at a freed source's address counts its starts from zero again.
  if (source.plays() < t.plays || source.one_shots().size() < t.one_shots) {
    silence(t);
    t = Tracked{};
  }
  const std::size_t new_shots = source.one_shots().size() - t.one_shots;
  // One-shots raise the play count too: if it went from 3 to 5 with one new shot, 2 > 1 means the
  // clip was also started.
  const bool clip_started = source.plays() - t.plays > new_shots;
  const float gain = source.mute ? 0.0f : source.volume;

  for (std::size_t i = t.one_shots; i < source.one_shots().size(); ++i)
    if (const engine::AudioClip* shot = source.one_shots()[i])
      t.shot_voices.push_back(mixer_.start(synth_.samples(shot->name), false, gain));
  if (clip_started) {
    mixer_.stop(t.clip_voice);
    t.clip_voice = 0;
    if (source.is_playing())
      t.clip_voice = mixer_.start(synth_.samples(source.clip->name), source.loop, gain);
  }
  t.plays = source.plays();
  t.one_shots = source.one_shots().size();

  // stop() silences one-shots too; a clip that ended or was stopped ends its voice.
  if (!source.last_started()) silence(t);
  if (t.clip_voice && !source.is_playing() && !source.is_paused()) {
    mixer_.stop(t.clip_voice);
    t.clip_voice = 0;
  }
  mixer_.set_paused(t.clip_voice, source.is_paused());
  mixer_.set_gain(t.clip_voice, gain);
  // Finished shots are dropped so the list does not grow.
  std::erase_if(t.shot_voices, [&](SoundMixer::VoiceId v) { return !mixer_.playing(v); });
  for (auto v : t.shot_voices) mixer_.set_gain(v, gain);
}

}  // namespace front
