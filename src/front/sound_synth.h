#pragma once
// Turns tones into samples: every listed clip is synthesized once at start (mono, 16-bit), and a clip
// the table does not list gets the fallback tone the first time it is asked for.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "front/tone_table.h"

namespace front {

using Samples = std::vector<std::int16_t>;

class SoundSynth {
 public:
  explicit SoundSynth(ToneTable table);

  // The clip's samples; stable for the synth's lifetime.
  const Samples& samples(const std::string& clip);
  int sample_rate() const { return table_.sample_rate(); }

  // One tone as samples; noise is seeded, so a sound is the same on every run.
  static Samples synthesize(const ToneSpec& tone, int sample_rate, std::uint32_t seed);

 private:
  ToneTable table_;
  std::map<std::string, Samples> cache_;
};

}  // namespace front
