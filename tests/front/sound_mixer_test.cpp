/*
 * Checks the mixer on tiny hand-made sample arrays, so each expected output is a sum that can be
 * done by hand. Every mix moves the playing voices on, so a check depends on the mixes before it.
 */
#include "front/sound_mixer.h"

#include <gtest/gtest.h>

namespace {

using front::Samples;
using front::SoundMixer;

// Filled with 123 first, so a mixer that left silent samples unwritten instead of writing 0 would
// be caught.
std::vector<std::int16_t> mix(SoundMixer& m, std::size_t n) {
  std::vector<std::int16_t> out(n, 123);
  m.mix(out.data(), n);
  return out;
}

TEST(SoundMixerTest, VoicesAddUpAtTheirGainAndClip) {
  const Samples a(4, 1000), b(4, 30000);
  SoundMixer m;
  m.start(a, false, 1.0f);
  const auto half = m.start(a, false, 0.5f);
  EXPECT_EQ(mix(m, 1)[0], 1500);
  m.set_gain(half, 0.0f);  // a muted source's voice plays on, silently
  EXPECT_EQ(mix(m, 1)[0], 1000);
  m.start(b, false, 1.0f);
  EXPECT_EQ(mix(m, 1)[0], 31000);
  m.start(b, false, 1.0f);
  EXPECT_EQ(mix(m, 1)[0], 32767);  // clipped, not wrapped
}

TEST(SoundMixerTest, AOneShotEndsALoopWrapsAPausedVoiceHolds) {
  const Samples s = {1, 2, 3};
  SoundMixer m;
  const auto once = m.start(s, false, 1.0f);
  EXPECT_EQ(mix(m, 5), (std::vector<std::int16_t>{1, 2, 3, 0, 0}));
  EXPECT_FALSE(m.playing(once));

  const auto loop = m.start(s, true, 1.0f);
  EXPECT_EQ(mix(m, 5), (std::vector<std::int16_t>{1, 2, 3, 1, 2}));
  m.set_paused(loop, true);
  EXPECT_EQ(mix(m, 2), (std::vector<std::int16_t>{0, 0}));
  m.set_paused(loop, false);
  // The loop was held after its second sample, so it resumes at 3 and then wraps to 1.
  EXPECT_EQ(mix(m, 2), (std::vector<std::int16_t>{3, 1}));
  m.stop(loop);
  EXPECT_EQ(m.voice_count(), 0u);
  EXPECT_EQ(mix(m, 1)[0], 0);
}

}  // namespace
