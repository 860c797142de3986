/*
 * Builds each clip's samples from its notes and keeps them by name. The constructor fills the
 * cache from the table, and a name missing from it is synthesized on first request. References
 * handed out stay valid because a map never moves its entries.
 */
#include "front/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace front {

namespace {

constexpr double kEdge =
    0.004;  // seconds of fade at both ends of a note, so notes start and stop without a click

std::uint32_t seed_of(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

// One period's shape at phase p in [0, 1).
double shape(Wave wave, double p, std::uint32_t& noise) {
  switch (wave) {
    case Wave::sine:
      return std::sin(2.0 * std::numbers::pi * p);
    case Wave::square:
      return p < 0.5 ? 1.0 : -1.0;
    case Wave::triangle:
      return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::saw:
      return 2.0 * p - 1.0;
    case Wave::noise:
      // One generator step per sample; the upper 24 bits divided by 2^23, less 1, land in [-1, 1).
      noise = noise * 1664525u + 1013904223u;
      return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
  return 0.0;
}

}  // namespace

SoundSynth::SoundSynth(ToneTable table) : table_(std::move(table)) {
  for (const auto& [name, tone] : table_.tones())
    cache_.emplace(name, synthesize(tone, table_.sample_rate(), seed_of(name)));
}

const Samples& SoundSynth::samples(const std::string& clip) {
  auto it = cache_.find(clip);
  if (it == cache_.end())
    it = cache_.emplace(clip, synthesize(table_.tone(clip), table_.sample_rate(), seed_of(clip))).first;
  return it->second;
}

Samples SoundSynth::synthesize(const ToneSpec& tone, int sample_rate, std::uint32_t seed) {
  Samples out;
  // The noise state runs on from note to note, so repeated noise notes differ within a clip.
  std::uint32_t noise = seed | 1u;
  const double rate = sample_rate;
  for (const Note& note : tone.notes) {
    const auto count = static_cast<std::size_t>(std::llround(note.seconds * rate));
    const bool rest = note.frequency <= 0.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double left = note.seconds - t;
      // Ramps linearly at both ends: 0.002 s into a long note the gain is 0.5. A note under 0.008
      // s never reaches full gain.
      double gain = std::min({1.0, t / kEdge, left / kEdge});
      // Falls to e^-5, under 1% of the volume, by the note's end.
      if (tone.decay) gain *= std::exp(-5.0 * t / note.seconds);
      const double v = rest ? 0.0 : shape(tone.wave, phase, noise) * gain * tone.volume;
      phase = std::fmod(phase + note.frequency / rate, 1.0);
      out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)));
    }
  }
  return out;
}

}  // namespace front
