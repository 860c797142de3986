/*
 * Holds the sounding voices in a map keyed by id and adds them into one 16-bit stream on request.
 * An id comes from start; the setters look it up and do nothing once the voice is gone, so a
 * caller may keep an id past the end of its sound. Each mix moves the unpaused voices forward and
 * erases one-shots that ran out.
 */
#include "front/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace front {

SoundMixer::VoiceId SoundMixer::start(const Samples& samples, bool loop, float gain) {
  // An empty clip gets no voice, so mix never wraps a position by a length of zero.
  if (samples.empty()) return 0;
  const VoiceId id = next_++;
  voices_.emplace(id, Voice{.samples = &samples, .loop = loop, .gain = gain});
  return id;
}

void SoundMixer::stop(VoiceId voice) {
  voices_.erase(voice);
}

void SoundMixer::set_gain(VoiceId voice, float gain) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

void SoundMixer::set_paused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SoundMixer::set_rate(VoiceId voice, double rate) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.rate = std::max(rate, 0.0);
}

float SoundMixer::gain(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.gain;
}

double SoundMixer::rate(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.rate;
}

void SoundMixer::mix(std::int16_t* out, std::size_t count) {
  std::vector<float> sum(count, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const Samples& s = *v.samples;
    bool finished = false;
    const auto end = static_cast<double>(s.size());
    for (std::size_t i = 0; i < count && !v.paused; ++i) {
      if (v.position >= end) {
        if (!v.loop) {
          finished = true;
          break;
        }
        // Wrapping keeps the fraction, so a loop stays in pitch: at length 100, position 100.5
        // goes on at 0.5.
        v.position = std::fmod(v.position, end);
      }
      sum[i] += static_cast<float>(s[static_cast<std::size_t>(v.position)]) * v.gain;
      v.position += v.rate;
    }
    // Also drops a one-shot that ended exactly with this block.
    it = finished || (!v.loop && v.position >= end) ? voices_.erase(it) : std::next(it);
  }
  for (std::size_t i = 0; i < count; ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768.0f, 32767.0f));
}

}  // namespace front
