/*
 * Synthesizes short tones from hand-written specs and measures the samples directly, with no tone
 * file read.
 */
#include "front/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using front::SoundSynth;
using front::ToneSpec;
using front::Wave;

int peak(const front::Samples& s, std::size_t from, std::size_t to) {
  int p = 0;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(s[i])));
  return p;
}

TEST(SoundSynthTest, NotesLastTheirTimeAtTheirVolumeAndRestsAreSilent) {
  const ToneSpec tone{Wave::square, {{440, 0.1}, {0, 0.05}, {880, 0.1}}, 0.5, false};
  const front::Samples s = SoundSynth::synthesize(tone, 20000, 1);
  // Seconds times the 20000 Hz rate: each 0.1 s note gives 2000 samples and the 0.05 s rest 1000,
  // so the parts start at samples 0, 2000 and 3000.
  ASSERT_EQ(s.size(), 2000u + 1000u + 2000u);
  // Volume 0.5 of the 16-bit range peaks near 32768 * 0.5 = 16384.
  EXPECT_NEAR(peak(s, 0, 2000), 16384, 200);
  EXPECT_EQ(peak(s, 2000, 3000), 0);
  EXPECT_GT(peak(s, 3000, 5000), 16000);
  // Faded in and out at the edges: no click.
  EXPECT_LT(std::abs(s.front()), 100);
  EXPECT_LT(std::abs(s[1999]), 1000);
}

TEST(SoundSynthTest, NoiseIsTheSameOnEveryRunAndDiffersBetweenClips) {
  const ToneSpec noise{Wave::noise, {{1, 0.05}}, 0.3, true};
  // Only the last argument changes between these two checks, so it alone must decide the noise.
  EXPECT_EQ(SoundSynth::synthesize(noise, 22050, 7), SoundSynth::synthesize(noise, 22050, 7));
  EXPECT_NE(SoundSynth::synthesize(noise, 22050, 7), SoundSynth::synthesize(noise, 22050, 8));
  EXPECT_GT(peak(SoundSynth::synthesize(noise, 22050, 7), 0, 500), 1000);
}

}  // namespace
