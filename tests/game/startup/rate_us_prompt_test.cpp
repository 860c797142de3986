/*
 * Checks when the rating prompt appears on the result screen and what each of its three answers
 * does. Showing the result panel makes the prompt decide from the current level and the stored
 * "RateUs" value. Following the link stores a 1 and ends the asking, while a low rating or a
 * refusal closes the prompt without ending it.
 */
#include "game/startup/rate_us_prompt.h"

#include <gtest/gtest.h>

#include "engine/preference_store.h"
#include "game/audio/sound_manager.h"
#include "support/reward_panels_fixture.h"
#include "game/state/game_constants.h"

namespace {

using test_support::RewardPanelsFixture;

class RateUsPromptTest : public RewardPanelsFixture {
 protected:
  // The result screen appears at `level`, with the prompt as the scene or an earlier showing left it.
  void show_result(int level, bool prompt_shown_before) {
    // Level and old prompt state must be in place before the last line, since the decision falls
    // when the panel is shown. Hiding the panel first makes that a real activation.
    game::GameConstants::currentLevel = level;
    result_panel->set_active(false);
    prompt->Rateus->set_active(prompt_shown_before);
    result_panel->set_active(true);
  }
  engine::Button& answer(const char* name) {
    return *prompt->Buttons->find_child(name)->get_component<engine::Button>();
  }
  // Matches the whole event name among those sent so far.
  bool logged(const std::string& event) const {
    for (const auto& e : platform::AnalyticsService::instance().events())
      if (e.name == event) return true;
    return false;
  }
};

TEST_F(RateUsPromptTest, OddLevelsUpToNineAskUntilTheLinkWasFollowed) {
  launch();
  struct Case {
    int level;
    int rate_us;
    bool before;
    bool after;
  };
  // Odd levels from 1 to 9 set the prompt: shown unless "RateUs" is 1, so a 2 still asks and level
  // 9 with a 1 hides a prompt left open. Level 2, level 0, -1 and those past nine leave it as it
  // was, which is why some of these rows start with it shown.
  const Case cases[] = {
      {1, 0, false, true},   {9, 0, false, true}, {9, 1, true, false}, {7, 2, false, true},
      {2, 0, false, false},  {2, 0, true, true},  {0, 0, true, true},  {10, 0, false, false},
      {11, 0, false, false}, {-1, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " RateUs " << c.rate_us);
    store.set_int("RateUs", c.rate_us);
    show_result(c.level, c.before);
    EXPECT_EQ(prompt->Rateus->active_self(), c.after);
  }
}

TEST_F(RateUsPromptTest, FollowingTheLinkEndsThePromptingForGood) {
  launch();
  show_result(3, false);
  ASSERT_TRUE(answer("LoveIt").click());
  EXPECT_EQ(store.get_int("RateUs"), 1);
  EXPECT_FALSE(prompt->Rateus->active_self());
  EXPECT_EQ(engine().application().opened_urls(),
            std::vector<std::string>{"https://pocket-racer.example/store"});
  EXPECT_TRUE(logged("Good_Rating"));
  EXPECT_EQ(game::SoundManager::instance->last_started(game::SoundManager::instance->audio),
            game::Effects::Click);
  // Level 5 would ask again if the stored 1 were not respected.
  show_result(5, false);
  EXPECT_FALSE(prompt->Rateus->active_self());
}

TEST_F(RateUsPromptTest, ALowRatingThanksAndClosesOneAndAHalfSecondsLater) {
  launch();
  show_result(1, false);
  ASSERT_TRUE(answer("CouldBeBetter").click());
  EXPECT_TRUE(logged("Bad_Rating"));
  EXPECT_FALSE(prompt->Buttons->active_self());
  EXPECT_TRUE(prompt->Thanks->active_self());
  // 1.45 and then 0.1 more seconds put the closing at 1.5 between the two checks.
  run_seconds(1.45);
  EXPECT_TRUE(prompt->Rateus->active_self());
  run_seconds(0.1);
  EXPECT_FALSE(prompt->Rateus->active_self());
  // Nothing is stored for this answer, which is why the prompt can return at the next odd level.
  EXPECT_FALSE(store.has_key("RateUs"));
  // The next showing at a prompting level asks again, with the thanks still where the answer left them.
  show_result(3, false);
  EXPECT_TRUE(prompt->Rateus->active_self());
  EXPECT_TRUE(prompt->Thanks->active_self());
}

TEST_F(RateUsPromptTest, DecliningClosesForNow) {
  launch();
  show_result(7, false);
  ASSERT_TRUE(answer("NoThanks").click());
  EXPECT_FALSE(prompt->Rateus->active_self());
  EXPECT_TRUE(logged("No_Rating"));
  // Declining must not count as a good rating as well.
  EXPECT_FALSE(logged("Good_Rating"));
  show_result(9, false);
  EXPECT_TRUE(prompt->Rateus->active_self());
}

}  // namespace
