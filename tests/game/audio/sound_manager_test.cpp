/*
 * Checks that one SoundManager outlives scene changes, that entries outside its clip table stay
 * silent, and that the sound and music switches act separately. The fixture registers the real
 * scenes, so the player comes from loading a scene and is reached through SoundManager::instance
 * after a frame has run.
 */
#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include "game/content/content.h"
#include "game/scenes/scene_catalog.h"
#include "support/run_fixture.h"

namespace {

using game::Effects;
using game::SoundManager;

class SoundManagerTest : public test_support::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    game::scene_catalog::register_scenes(scenes, content);
  }
  int live_players() {
    int n = 0;
    // A removed component may still be listed here, so the count goes by removed() as well as by
    // type.
    for (engine::Component* c : engine().ordered_components())
      if (dynamic_cast<SoundManager*>(c) && !c->removed()) ++n;
    return n;
  }

  // Loaded while the fixture is constructed, hence ready when SetUp() registers the scenes with
  // it.
  game::Content content = game::Content::load(RACER_TEST_CONTENT);
};

TEST_F(SoundManagerTest, SecondPlayerRemovesItselfAndTheFirstKeepsItsMusic) {
  engine().load_scene_now("GDPR");
  engine().run_frame();
  SoundManager* first = SoundManager::instance;
  ASSERT_NE(first, nullptr);
  first->PlayAudioClip(Effects::MainMenu);

  engine().load_scene("Menu");
  engine().run_frame();
  EXPECT_EQ(engine().active_scene_name(), "Menu");
  EXPECT_EQ(SoundManager::instance, first);
  EXPECT_EQ(live_players(), 1);
  EXPECT_TRUE(first->bg_audio->is_playing());
  EXPECT_EQ(first->last_started(first->bg_audio), Effects::MainMenu);
}

TEST_F(SoundManagerTest, EntriesOutsideTheTablePlayNothing) {
  engine().load_scene_now("GDPR");
  engine().run_frame();
  SoundManager& p = *SoundManager::instance;
  for (int value : {10, 17, -1, 99}) {
    SCOPED_TRACE(value);
    p.PlayAudioClip(static_cast<Effects>(value));
    // Both sources are summed over the life of one player, so a clip started in an earlier round
    // would fail the later rounds too.
    EXPECT_EQ(p.audio->plays() + p.bg_audio->plays(), 0u);
  }
}

TEST_F(SoundManagerTest, SwitchesToggleTheirKeyAndTheirSourceOnly) {
  engine().load_scene_now("GDPR");
  engine().run_frame();
  SoundManager& p = *SoundManager::instance;
  p.Sound();
  EXPECT_EQ(store.get_int("Sound"), 0);
  EXPECT_TRUE(p.audio->mute);
  EXPECT_FALSE(p.bg_audio->mute);
  p.Sound();
  EXPECT_EQ(store.get_int("Sound"), 1);
  EXPECT_FALSE(p.audio->mute);
  p._Music(false);
  EXPECT_TRUE(p.bg_audio->mute);
  EXPECT_EQ(store.get_int("Music"), 1);  // the underscore forms leave the key alone
}

}  // namespace
