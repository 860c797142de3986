/*
 * Tests the race manager's numbers without building a race: the reward looked up for a mode and
 * level, the clock text, and the HUD texts that are refreshed each frame. The fixture puts a
 * manager and a small reward table on one object, and each test sets the static mode and level or
 * the manager's fields itself. Calls such as SetScore are made directly, while the HUD test lets
 * the engine's frames do the work.
 */
#include "game/race/game_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/preference_store.h"
#include "engine/text.h"
#include "game/race/player_script.h"
#include "game/race/score_script.h"
#include "game/state/game_constants.h"
#include "support/run_fixture.h"

namespace {

using game::GameConstants;

class SetScoreTest : public test_support::RunFixture {
 protected:
  // Two modes with three levels each, so 1 is the last valid mode and 2 the last valid level.
  void SetUp() override {
    RunFixture::SetUp();
    engine::SceneObject& o = engine().create_object("GameManager");
    gm = &o.add_component<game::GameManager>();
    gm->scoreScript = &o.add_component<game::ScoreScript>();
    for (int row = 0; row < 2; ++row)
      gm->scoreScript->reward.push_back(std::make_shared<game::Reward>(game::Reward{{100, 200, 300}}));
  }
  game::GameManager* gm = nullptr;
};

TEST_F(SetScoreTest, BadIndexesPayNothingAndNeverReadOutsideTheTable) {
  struct Case {
    int mode, level;
    const char* error;
  };
  // Indexes past the end and negative ones are reported by different messages, so both kinds are
  // covered for mode and level.
  const Case cases[] = {
      {2, 0, "Invalid indices or null references in SetScore function."},  // a two-row table
      {0, 3, "Invalid indices or null references in SetScore function."},
      {-1, 0, "Exception in SetScore: Index was outside the bounds of the array."},
      {1, -2, "Exception in SetScore: Index was outside the bounds of the array."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << "," << c.level);
    // Without this, a message left by the previous case could satisfy the check.
    captured.clear();
    GameConstants::currentMode = c.mode;
    GameConstants::currentLevel = c.level;
    gm->SetScore();
    EXPECT_EQ(gm->score, 0);
    EXPECT_TRUE(captured.contains(c.error));
  }
  gm->scoreScript->reward[1] = nullptr;  // a missing row
  GameConstants::currentMode = 1;
  GameConstants::currentLevel = 0;
  captured.clear();
  gm->SetScore();
  EXPECT_TRUE(captured.contains("Exception in SetScore: the reward row of mode 1 is missing."));
  EXPECT_EQ(gm->score, 0);
  GameConstants::currentMode = 0;
  GameConstants::currentLevel = 2;
  gm->SetScore();
  // Valid indexes pay again after the failures: row 0, third entry.
  EXPECT_EQ(gm->score, 300);
}

TEST_F(SetScoreTest, DisplayTimeAddsASecondAndRoundsDown) {
  engine::Text& t = engine().create_object("Timer").add_component<engine::Text>();
  // One second is added, then minutes and seconds are each rounded down: 59.2 becomes 60.2 and
  // shows 01:00. Below zero this gives -1 for both parts of -0.5, which is why -1.5 shows -01:-01.
  const std::pair<float, const char*> cases[] = {
      {9.5f, "TIME: 00:10"},     {59.2f, "TIME: 01:00"},   {0.3f, "TIME: 00:01"}, {125.0f, "TIME: 02:06"},
      {-1.0f, "TIME: 00:00"},    {-1.5f, "TIME: -01:-01"},  // each part keeps two digits
      {-12.0f, "TIME: -01:-11"}, {-601.0f, "TIME: -10:00"}};
  for (auto [seconds, text] : cases) {
    gm->DisplayTime(seconds, &t);
    EXPECT_EQ(t.text, text) << seconds;
  }
}

// The HUD's numbers follow what they show, frame by frame, though they are written only when it changes:
// the wallet (read again only when the store changed) on both result panels, and the player's place.
TEST_F(SetScoreTest, HudTextsFollowTheWalletAndThePlayersPlace) {
  // Creates a new object on each call, so the last case really hands the manager a text that was
  // never written.
  const auto text = [&](const char* name) {
    return &engine().create_object(name).add_component<engine::Text>();
  };
  gm->wincoins = text("WinCoins");
  gm->failcoins = text("FailCoins");
  gm->_position = text("Position");
  engine::SceneObject& car = engine().create_object("Player 5");
  auto& script = car.add_component<game::PlayerScript>();
  gm->playerCar_inScene = &car;
  gm->isGameStarted = true;
  engine::PreferenceStore& prefs = engine().prefs();
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* coins;
    const char* position;
  };
  // The cases build on each other and must keep their order: each changes one thing, and the other
  // column must hold its earlier value. Deleting the key brings the coins to 0, and a replaced
  // text must be filled although the wallet did not change.
  const Case cases[] = {
      {"set", [&] { prefs.set_int("Cash", 120); }, "120", "POSITION: 3 / 1"},
      {"the player passes", [&] { script.position = 2; }, "120", "POSITION: 2 / 1"},
      {"paid", [&] { prefs.set_int("Cash", 300); }, "300", "POSITION: 2 / 1"},
      {"spent", [&] { prefs.delete_key("Cash"); }, "0", "POSITION: 2 / 1"},
      {"another text", [&] { gm->wincoins = text("WinCoins 2"); }, "0", "POSITION: 2 / 1"},
  };
  script.position = 3;
  for (const Case& c : cases) {
    c.act();
    engine().run_frame();
    EXPECT_EQ(gm->wincoins->text, c.coins) << c.what;
    EXPECT_EQ(gm->failcoins->text, c.coins) << c.what;
    EXPECT_EQ(gm->_position->text, c.position) << c.what;
  }
}

}  // namespace
