#pragma once
// The sound card, through SDL: the mixer's stream is queued a few frames ahead. Without a usable
// device (a CI machine, the dummy driver refusing) the window plays on in silence and says so once.
#include <SDL.h>

#include <string>
#include <vector>

#include "front/sound_mixer.h"

namespace front {

class AudioDevice {
 public:
  explicit AudioDevice(int sample_rate);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool available() const { return device_ != 0; }
  // Why there is no sound, when there is none.
  const std::string& problem() const { return problem_; }

  // Mixes what the device will need until the next frame (`seconds` of real time from now) and queues it;
  // with no device the mixer still advances, so voices end when they would have been heard out.
  void pump(SoundMixer& mixer, double seconds);

 private:
  SDL_AudioDeviceID device_ = 0;
  int sample_rate_;
  bool subsystem_ = false;
  std::string problem_;
  std::vector<std::int16_t> buffer_;
};

}  // namespace front
