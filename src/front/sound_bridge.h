#pragma once
// Hears what the game's audio sources do: after every frame it compares each source with what it saw
// before, starts a voice for every clip or one-shot that started, and follows stops, pauses, mutes
// and volumes. The sound player's switches reach it as its sources' mute flags. The cars' engines
// sound beside them (EngineSound).
#include <cstdint>
#include <map>
#include <vector>

#include "front/engine_sound.h"
#include "front/sound_mixer.h"
#include "front/sound_synth.h"

namespace engine {
struct AudioClip;
class AudioSource;
class Engine;
}  // namespace engine

namespace front {

class SoundBridge {
 public:
  SoundBridge(SoundSynth& synth, SoundMixer& mixer)
      : synth_(synth), mixer_(mixer), engines_(mixer, synth.sample_rate()) {}

  void update(const engine::Engine& engine);
  // A run ended: its sources are gone, and so are their voices.
  void clear();
  const EngineSound& engines() const { return engines_; }

 private:
  struct Tracked {
    std::uint64_t plays = 0;
    std::size_t one_shots = 0;
    SoundMixer::VoiceId clip_voice = 0;
    std::vector<SoundMixer::VoiceId> shot_voices;
  };
  void follow(const engine::AudioSource& source, Tracked& t);
  void silence(Tracked& t);

  SoundSynth& synth_;
  SoundMixer& mixer_;
  std::map<const engine::AudioSource*, Tracked> sources_;
  EngineSound engines_;
};

}  // namespace front
