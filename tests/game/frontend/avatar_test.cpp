/*
 * Drives the profile panel as a player would, through its buttons and its name field, and compares
 * three places: the preference store, the panel itself and the menu's badge. A choice of portrait
 * or flag is stored at the click, the panel's pictures follow in the next frame, and the badge
 * changes at confirmation. Confirming also closes the panel and decides whether the wheel opens.
 * Tests that need an existing save fill the store before launch, because the panel restores its
 * choices while it is being shown.
 */
#include "game/frontend/avatar.h"

#include <gtest/gtest.h>

#include "engine/preference_store.h"
#include "support/reward_panels_fixture.h"

namespace {

using test_support::RewardPanelsFixture;

class AvatarTest : public RewardPanelsFixture {
 protected:
  engine::Button& portrait_button(int i) { return *avatar->CharacterImg.at(static_cast<std::size_t>(i)); }
  engine::Button& flag_button(int i) { return *avatar->flagimages.at(static_cast<std::size_t>(i)); }
  // One entry for each greeting object, true where it is active, so that comparing with only()
  // proves both that the right one is shown and that the others are hidden.
  std::vector<bool> shown_greetings() const {
    std::vector<bool> shown;
    for (engine::Image* g : avatar->greetings) shown.push_back(g->game_object().active_self());
    return shown;
  }
  // Uses at(), so an index outside the list throws instead of writing past it.
  static std::vector<bool> only(std::size_t i, std::size_t n) {
    std::vector<bool> v(n, false);
    v.at(i) = true;
    return v;
  }
  engine::Button& confirm() { return *avatar->ContinueBtn->get_component<engine::Button>(); }
  static std::string shown(const engine::Image* image) {
    return image->sprite ? image->sprite->name : "none";
  }
};

TEST_F(AvatarTest, AFreshSaveShowsTheDefaultsAndConfirmingOpensTheWheel) {
  launch();
  ASSERT_TRUE(avatar_panel->active_self());
  EXPECT_EQ(avatar->InputField->text(), "Alex Rivera");
  EXPECT_TRUE(avatar->ContinueBtn->active_self());
  EXPECT_TRUE(captured.contains("name"));
  EXPECT_EQ(avatar->rank->text, "RANK 01");
  EXPECT_EQ(avatar->slider->value(), 0.0f);
  // The sprites are set by the frame update, not by the launch, so a frame must run before they
  // are read.
  engine().run_frame();
  EXPECT_EQ(shown(avatar->CharctImg), "Portrait Ace");
  EXPECT_EQ(shown(avatar->flagimage), "Flag 1");
  EXPECT_EQ(avatar->tickcharct->parent(), &portrait_button(0).game_object());  // where the scene puts it

  ASSERT_TRUE(confirm().click());
  EXPECT_EQ(store.get_string("name"), "Alex Rivera");
  EXPECT_EQ(store.get_int("open"), 1);
  EXPECT_EQ(menu->nameText->text, "Alex Rivera");
  EXPECT_FALSE(avatar_panel->active_self());
  EXPECT_TRUE(spinner_panel->active_self());
}

TEST_F(AvatarTest, ChoosingFlagThreeStoresItWithItsGreeting) {
  launch();
  // Counted after the launch, so a greeting played while the panel opens would not be mistaken for
  // the one the click starts.
  const auto plays = avatar->cntrygreetings->plays();
  ASSERT_TRUE(flag_button(3).click());
  EXPECT_EQ(store.get_int("flag"), 3);
  EXPECT_EQ(store.get_int("greetings"), 3);
  EXPECT_EQ(shown_greetings(), only(3, avatar->greetings.size()));
  EXPECT_EQ(avatar->cntrygreetings->plays(), plays + 1);
  EXPECT_EQ(avatar->cntrygreetings->last_started(), avatar->countrygreetings[3]);
  EXPECT_EQ(avatar->tickflag->parent(), &flag_button(3).game_object());
  engine().run_frame();
  // Choices count from 0 and the sprite names from 1, so choice 3 shows "Flag 4".
  EXPECT_EQ(shown(avatar->flagimage), "Flag 4");
}

TEST_F(AvatarTest, ChoosingPortraitTwoShowsInThePanelNextFrameAndOnTheBadgeAtConfirmation) {
  launch();
  engine().run_frame();
  ASSERT_TRUE(portrait_button(2).click());
  EXPECT_EQ(store.get_int("avatar"), 2);
  EXPECT_EQ(avatar->tickcharct->parent(), &portrait_button(2).game_object());
  EXPECT_EQ(avatar->tickcharct->sibling_index(), 0u);
  // The click has already stored the choice and moved the tick, but the picture stays the old one
  // until a frame runs.
  EXPECT_EQ(shown(avatar->CharctImg), "Portrait Ace");
  engine().run_frame();
  EXPECT_EQ(shown(avatar->CharctImg), "Portrait Comet");
  avatar->InputField->set_text_from_user("Mira");
  // Neither the portrait nor the typed name may reach the menu before the confirmation.
  EXPECT_EQ(shown(menu->CharctImg), "Portrait Ace");
  EXPECT_EQ(menu->nameText->text, "");
  ASSERT_TRUE(confirm().click());
  EXPECT_EQ(shown(menu->CharctImg), "Portrait Comet");
  EXPECT_EQ(menu->nameText->text, "Mira");
  EXPECT_EQ(store.get_string("name"), "Mira");
}

TEST_F(AvatarTest, ConfirmingAfterTheWelcomeLeavesTheWheelClosed) {
  launch();
  // Set after the launch, which shows that the key still counts when the button is clicked.
  store.set_int("Ad", 1);
  ASSERT_TRUE(confirm().click());
  EXPECT_FALSE(avatar_panel->active_self());
  EXPECT_FALSE(spinner_panel->active_self());
}

TEST_F(AvatarTest, ALaterShowingRestoresTheStoredChoices) {
  // The same value that a confirmation stores; with it and a saved name, the launch does not log
  // "name" as it does for a fresh save.
  store.set_int("open", 1);
  store.set_int("avatar", 4);
  store.set_int("flag", 6);
  store.set_int("greetings", 6);
  store.set_string("name", "Mira");
  launch();
  EXPECT_EQ(avatar->tickcharct->parent(), &portrait_button(4).game_object());
  EXPECT_EQ(avatar->tickflag->parent(), &flag_button(6).game_object());
  EXPECT_EQ(shown_greetings(), only(6, avatar->greetings.size()));
  EXPECT_EQ(avatar->InputField->text(), "Mira");
  EXPECT_FALSE(captured.contains("name"));
}

TEST_F(AvatarTest, StoredNumbersOutsideThePicturesShowTheFirstWithOneWarningEach) {
  store.set_int("open", 1);
  store.set_int("avatar", 99);
  store.set_int("flag", -1);
  store.set_int("greetings", 8);
  launch();
  // Several frames, so that a warning repeated in each of them would push the count above three.
  engine().run_frames(5);
  EXPECT_EQ(shown(avatar->CharctImg), "Portrait Ace");
  EXPECT_EQ(shown(avatar->flagimage), "Flag 1");
  EXPECT_EQ(avatar->tickcharct->parent(), &portrait_button(0).game_object());
  EXPECT_EQ(avatar->tickflag->parent(), &flag_button(0).game_object());
  EXPECT_EQ(shown_greetings(), only(0, avatar->greetings.size()));
  int panel_warnings = 0;
  for (const auto& e : captured.entries()) panel_warnings += e.text.starts_with("profile panel:");
  EXPECT_EQ(panel_warnings, 3);
  EXPECT_TRUE(
      captured.contains("profile panel: stored portrait 99 has no picture among 6; showing the first"));
}

TEST_F(AvatarTest, RankAndProgressFollowTheirKeys) {
  struct Case {
    int mode;
    int unlocked;
    const char* label;
  };
  // In modes 0 and 1 the rank rises at 6, 11, 16 and 21 unlocked levels; 10 still gives RANK 02
  // and 20 still RANK 04. Other modes give RANK 05 whatever is unlocked. A count of -1 in mode 0
  // matches no band and leaves the label alone.
  const Case cases[] = {{0, 0, "RANK 01"},  {1, 5, "RANK 01"},  {0, 6, "RANK 02"},   {1, 10, "RANK 02"},
                        {0, 11, "RANK 03"}, {0, 16, "RANK 04"}, {0, 20, "RANK 04"},  {0, 21, "RANK 05"},
                        {2, 0, "RANK 05"},  {-1, 3, "RANK 05"}, {0, -1, "unchanged"}};
  launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.unlocked);
    store.set_int("ModeSelected", c.mode);
    store.set_int("LevelsUnlocked", c.unlocked);
    // A marker text, so a case that writes nothing can be told from one that writes the previous
    // label again.
    avatar->rank->text = "unchanged";
    avatar->checkrank();
    EXPECT_EQ(avatar->rank->text, c.label);
  }
  store.set_int("LevelNo", 12);
  // Hiding and showing the panel makes it read LevelNo afresh; 12 fills the slider to 0.4, which
  // is 12 / 30.
  avatar_panel->set_active(false);
  avatar_panel->set_active(true);
  EXPECT_FLOAT_EQ(avatar->slider->value(), 0.4f);
}

}  // namespace
