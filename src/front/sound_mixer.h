#pragma once
// The voices that sound at once, mixed into one mono stream. A voice plays a clip's samples once or
// looping, at a gain; the mixer advances every voice by what it mixes and forgets finished ones.
#include <cstddef>
#include <cstdint>
#include <map>

#include "front/sound_synth.h"

namespace front {

class SoundMixer {
 public:
  using VoiceId = std::uint64_t;  // 0 is no voice

  // `samples` must outlive the voice (the synth's cache does).
  VoiceId start(const Samples& samples, bool loop, float gain);
  void stop(VoiceId voice);
  void set_gain(VoiceId voice, float gain);
  void set_paused(VoiceId voice, bool paused);
  // Playback speed: 2 plays an octave up and twice as fast (a looping engine's pitch follows it).
  void set_rate(VoiceId voice, double rate);
  bool playing(VoiceId voice) const { return voices_.count(voice) != 0; }
  float gain(VoiceId voice) const;   // 0 for no voice
  double rate(VoiceId voice) const;  // 0 for no voice
  std::size_t voice_count() const { return voices_.size(); }

  // Adds up `count` samples of every voice into `out` (overwritten), clipped to 16 bits.
  void mix(std::int16_t* out, std::size_t count);

 private:
  struct Voice {
    const Samples* samples = nullptr;
    double position = 0.0;  // in samples; fractional at rates other than 1
    double rate = 1.0;
    bool loop = false;
    bool paused = false;
    float gain = 1.0f;
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace front
