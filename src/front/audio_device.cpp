/*
 * Feeds one mono 16-bit stream through SDL's audio queue, with no callback. Construction notes how
 * far it got in subsystem_ and device_, and the destructor undoes just those steps; pump tops the
 * queue up from the mixer.
 */
#include "front/audio_device.h"

#include <algorithm>
#include <cmath>

namespace front {

namespace {
constexpr double kLead = 0.05;  // seconds queued beyond the next frame, so a late frame does not gap
}

AudioDevice::AudioDevice(int sample_rate) : sample_rate_(sample_rate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem_ = std::string("no audio: ") + SDL_GetError();
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = sample_rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the card takes
  if (device_ == 0) {
    problem_ = std::string("no audio device: ") + SDL_GetError();
    return;
  }
  // SDL opens a device paused, so without this the queue would never drain.
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::pump(SoundMixer& mixer, double seconds) {
  // At 48000 Hz with a frame of 1/60 s this is 3200 samples: 800 for the frame and 2400 of lead.
  const auto wanted =
      static_cast<std::size_t>(std::llround((seconds + (device_ ? kLead : 0.0)) * sample_rate_));
  std::size_t queued = 0;
  if (device_) queued = SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t);
  // Returning here also keeps the unsigned subtraction below from wrapping round.
  if (queued >= wanted) return;
  buffer_.resize(wanted - queued);
  mixer.mix(buffer_.data(), buffer_.size());
  if (device_)
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(std::int16_t)));
}

}  // namespace front
