/*
 * Checks what the reward manager pays when a rewarded ad ends, by choosing a kind, calling the end
 * handler and reading the stored balance, the unlock keys and the log. The tests need a loaded
 * scene and a live manager instance before the first payout.
 */
#include "game/ads/reward_manager.h"

#include <gtest/gtest.h>

#include "engine/text.h"
#include "game/content/content.h"
#include "game/scenes/scene_catalog.h"
#include "support/run_fixture.h"

namespace {

using game::RewardManager;

class RewardManagerTest : public test_support::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    // Scenes must be registered before a test loads one by name; the content they use is a member,
    // so it is ready before SetUp runs.
    game::scene_catalog::register_scenes(scenes, content);
  }
  // Stands in for a finished ad. It dereferences Instance unchecked, so a manager must exist
  // already.
  RewardManager& pay(int kind) {
    RewardManager& r = *RewardManager::Instance;
    r._ID = kind;
    r.OnEndRewardedAds();
    return r;
  }
  bool logged(const std::string& text) const {
    for (const auto& e : captured.entries())
      if (e.text == text) return true;
    return false;
  }

  game::Content content = game::Content::load(RACER_TEST_CONTENT);
};

TEST_F(RewardManagerTest, CoinKindsAddToTheStoredBalanceAndKeepTheirKind) {
  engine().load_scene_now("Menu");
  engine().run_frame();
  store.set_int("Cash", 30);
  pay(0);
  RewardManager::Instance->OnEndRewardedAds();  // the kind stays chosen after a payout
  // Two payouts of kind 0 add 1000 together: 30 + 1000 = 1030.
  EXPECT_EQ(store.get_int("Cash"), 1030);
  EXPECT_TRUE(logged("coinsReward"));

  // Kind 5 pays a fixed 200 whatever its score, shows the score and hides its button.
  RewardManager& r = *RewardManager::Instance;
  r._score = &engine().create_object("ScoreLabel").add_component<engine::Text>();
  r.rewardbtn = &engine().create_object("BonusButton");
  r.score = 250;
  pay(5);
  EXPECT_EQ(store.get_int("Cash"), 1230);
  EXPECT_EQ(r._score->text, "250");
  EXPECT_FALSE(r.rewardbtn->active_self());
}

TEST_F(RewardManagerTest, UnknownKindsAndMissingScreensPayNothing) {
  engine().load_scene_now("GDPR");
  // Added by hand so that pay has an instance to work on in this scene.
  engine().create_object("RewardManager").add_component<RewardManager>();
  engine().run_frame();
  for (int kind : {0, 1, 2, 3, 4, 6, -1}) {
    SCOPED_TRACE(kind);
    pay(kind);
  }
  // Checks for the key, not the value, so that even writing a zero would fail.
  EXPECT_FALSE(store.has_key("Cash"));
  EXPECT_FALSE(store.has_key("M0_Unlocked"));
  EXPECT_FALSE(store.has_key("M1_Unlocked"));
  EXPECT_FALSE(logged("Yes Unlock"));
  // A kind outside the table writes no log line either.
  captured.clear();
  pay(6);
  EXPECT_TRUE(captured.entries().empty());
}

}  // namespace
