#include "front/sound_bridge.h"

#include <gtest/gtest.h>

#include "engine/audio_source.h"
#include "game/audio/sound_manager.h"
#include "game/content/content.h"
#include "game/scenes/scene_catalog.h"
#include "support/run_fixture.h"

namespace {

using game::Effects;
using game::SoundManager;

// The sound player of the first start-up scene, heard through the bridge.
class SoundBridgeTest : public test_support::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    game::scene_catalog::register_scenes(scenes, content);
    engine().load_scene_now("GDPR");
    engine().run_frame();
    player = SoundManager::instance;
    ASSERT_NE(player, nullptr);
  }

  // The loudest sample of the next tenth of a second, after the bridge has seen the frame.
  int loudness() {
    bridge.update(engine());
    std::vector<std::int16_t> out(2205);
    mixer.mix(out.data(), out.size());
    int peak = 0;
    for (auto s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }

  game::Content content = game::Content::load(RACER_TEST_CONTENT);
  front::SoundSynth synth{front::ToneTable::load(RACER_TEST_CONTENT)};
  front::SoundMixer mixer;
  front::SoundBridge bridge{synth, mixer};
  SoundManager* player = nullptr;
};

TEST_F(SoundBridgeTest, EveryRequestedEffectAndMusicIsHeard) {
  for (Effects e : {Effects::Click, Effects::Purchased, Effects::SelectMode, Effects::NextCar,
                    Effects::NextLevel, Effects::CarCollide, Effects::MainMenu, Effects::GamePlay,
                    Effects::LevelComplete, Effects::LevelFail}) {
    SCOPED_TRACE(static_cast<int>(e));
    player->PlayAudioClip(e);
    EXPECT_GT(loudness(), 500);
    player->audio->stop();
    player->bg_audio->stop();
    EXPECT_EQ(loudness(), 0);
  }
}

TEST_F(SoundBridgeTest, AnEffectCutsOffTheOneBeforeAndMusicPlaysUnderIt) {
  player->PlayAudioClip(Effects::MainMenu);
  player->PlayAudioClip(Effects::Click);
  player->PlayAudioClip(Effects::Purchased);  // same frame: only this one is heard over the music
  loudness();
  EXPECT_EQ(mixer.voice_count(), 2u);
  player->PlayAudioClip(Effects::NextCar);
  loudness();
  EXPECT_EQ(mixer.voice_count(), 2u);
}

TEST_F(SoundBridgeTest, TheSwitchesAreObeyed) {
  player->PlayAudioClip(Effects::MainMenu);
  EXPECT_GT(loudness(), 0);
  player->Music();  // music off: the music source is muted, and no new entry plays at all
  EXPECT_EQ(loudness(), 0);
  player->PlayAudioClip(Effects::Click);
  EXPECT_EQ(loudness(), 0);
  player->Music();
  player->Sound();  // sound off: effects start but are muted; the music is heard
  player->PlayAudioClip(Effects::Click);
  loudness();
  player->bg_audio->stop();
  EXPECT_EQ(loudness(), 0);
  player->Sound();
  player->PlayAudioClip(Effects::Click);
  EXPECT_GT(loudness(), 0);
}

TEST_F(SoundBridgeTest, AScenesSourcesFallSilentWhenItIsReplaced) {
  player->PlayAudioClip(Effects::MainMenu);
  auto& source = engine().create_object("Jingle").add_component<engine::AudioSource>();
  source.clip = content.clip("level_complete_jingle");
  source.play();
  source.play_one_shot(content.clip("button_click"));
  bridge.update(engine());
  EXPECT_EQ(mixer.voice_count(), 3u);
  engine().destroy(source.game_object());
  engine().run_frame();
  loudness();
  EXPECT_EQ(mixer.voice_count(), 1u);  // the sound player survives, with its music
  bridge.clear();
  EXPECT_EQ(mixer.voice_count(), 0u);
}

}  // namespace
