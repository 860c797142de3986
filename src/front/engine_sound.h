#pragma once
// The engines of the vehicle kit's cars, heard: one looping hum per car on the road whose pitch follows
// its speed, the player's car in front and each opponent fainter with its distance from it. They sound
// on the sound player's effects source, so its "Sound" switch mutes them, and like every effect they
// wait for the "Music" switch; a paused race (time standing still) pauses them.
#include <map>

#include "front/sound_mixer.h"

namespace engine {
class Engine;
}
namespace platform {
class CarController;
}

namespace front {

class EngineSound {
 public:
  EngineSound(SoundMixer& mixer, int sample_rate);

  void update(const engine::Engine& engine);
  // Every engine falls silent (the run ended).
  void clear();

  // The voice of a car (0: none), for tests.
  SoundMixer::VoiceId voice_of(const platform::CarController* car) const;

  static constexpr float kPlayerGain = 0.35f;
  static constexpr float kHearing = 25.0f;  // metres at which an opponent sounds at half its near level

 private:
  SoundMixer& mixer_;
  Samples hum_;
  std::map<const platform::CarController*, SoundMixer::VoiceId> voices_;
};

}  // namespace front
