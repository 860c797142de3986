/*
 * Follows the start of the game scene by scene: the ad start-up, the splash with its notice, the
 * privacy screen and the menu load behind a progress bar. A stored flag separates a first launch,
 * which waits for an accept, from a later one, which goes on by itself. Waits are checked either
 * by looking just before and just after the expected moment or by comparing the time of the scene
 * change. The ad start-up and the timed change count game time, so a time scale of 0 holds them.
 */
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/preference_store.h"
#include "game/ads/ad_placements.h"
#include "game/startup/load_level.h"
#include "game/startup/privacy_policy.h"
#include "game/startup/splash.h"
#include "game/startup/start_game_with_gdpr.h"
#include "support/startup_fixture.h"

namespace {

using game::PrivacyPolicy;
using game::Splash;

// Counts the app-open calls, with the game time of the last show request.
class FakeAdController : public game::AdController {
 public:
  // Keeps a reference for reading the clock, so the engine has to outlive this object.
  explicit FakeAdController(engine::Engine& e) : engine_(e) {}
  void LoadAd() override { ++loads; }
  void ShowAdIfAvailable() override {
    ++shows;
    // Game time, to be compared with the start of the splash on the same clock.
    shown_at = engine_.time().time();
  }
  void ShowInterstialAds() override {}
  void ShowRewardedAds() override {}
  void ShowRewardIntersitial() override {}
  void TopAdeptiveBanner() override {}
  void ShowBigBanner() override {}
  void DestorybIGBanner() override {}

  int loads = 0;
  int shows = 0;
  double shown_at = 0.0;

 private:
  engine::Engine& engine_;
};

class StartupChainTest : public test_support::StartupFixture {
 protected:
  // The controllers are locals of the test body and already gone here, so the pointer is cleared
  // before the base class takes the rest down.
  void TearDown() override {
    game::AdPlacements::registered = nullptr;
    StartupFixture::TearDown();
  }
  // Clicks the button component found at the path. No screen position is involved, so whether
  // something covers the button plays no part.
  void tap(const char* path) {
    engine::SceneObject* o = engine().find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->get_component<engine::Button>()->click()) << path;
  }
  // Dereferences the search result, so the privacy scene must be loaded when this is called.
  PrivacyPolicy& privacy() { return *engine().find_object_of_type<PrivacyPolicy>(); }
};

TEST_F(StartupChainTest, TheAdStartUpStepAndTheTimedChangeWaitGameTime) {
  launch("AdsInitialization");
  engine().run_frame();
  engine().time().set_time_scale(0.0);
  // Nearly three times the 7-second wait, yet nothing may happen while game time stands still.
  run_seconds(20);
  EXPECT_EQ(engine().active_scene_name(), "AdsInitialization");  // game time stands still
  engine().time().set_time_scale(1.0);
  const auto loaded = run_until_scene("Splash", 8.0);
  ASSERT_TRUE(loaded);
  // The time returned is real time: 20 seconds were spent standing still, and the remaining 7 are
  // the step's own wait.
  EXPECT_NEAR(*loaded - 20.0, 7.0, kFrame + 1e-9);

  // The timed change is placed by a scene of its own; here a bare one.
  scenes.add("Timed", [](engine::Engine& e) {
    e.create_object("Timer").add_component<game::LoadLevel>().nextSceneName = "Menu";
  });
  launch("Timed");
  // 5.9 and then 0.2 more seconds enclose a default wait of six.
  EXPECT_FALSE(run_until_scene("Menu", 5.9));
  EXPECT_TRUE(run_until_scene("Menu", 0.2));
}

TEST_F(StartupChainTest, TheAppOpenAdIsPreloadedAtTheAdStartUpAndAskedFor2Point3SecondsIntoEverySplash) {
  scenes.add("AdStart", [](engine::Engine& e) {
    e.create_object("StartGame").add_component<game::StartGameWithGDPR>().nextSceneName = "Splash";
  });
  launch("AdStart");
  // Created after the launch, as it needs the running engine, and registered before the first
  // frame, in which the preload is requested.
  FakeAdController ads(engine());
  game::AdPlacements::registered = &ads;
  engine().run_frame();
  EXPECT_EQ(ads.loads, 1);
  ASSERT_TRUE(run_until_scene("Splash", 7.1));
  EXPECT_EQ(ads.shows, 0);

  // With 0 the splash shows its notice, with 1 it goes straight to loading; the ad has to be asked
  // for in both.
  for (int privacy : {0, 1}) {
    SCOPED_TRACE(privacy);
    store.set_int("privacy", privacy);
    launch("Splash");
    // A fresh controller per pass, so its counters start at zero.
    FakeAdController later(engine());
    game::AdPlacements::registered = &later;
    engine().run_frame();
    const double started = engine().time().time();
    // Checks at 2.25 and 2.35 seconds enclose the expected 2.3.
    run_seconds(2.25);
    EXPECT_EQ(later.shows, 0);
    run_seconds(0.1);
    EXPECT_EQ(later.shows, 1);
    EXPECT_NEAR(later.shown_at - started, 2.3, kFrame + 1e-9);
    // The splash only asks for the ad; loading it belongs to the start-up step.
    EXPECT_EQ(later.loads, 0);
  }
}

TEST_F(StartupChainTest, TheSplashWaitsForItsNoticeOnAFirstLaunchAndLoadsPositionThreeAfterTheAccept) {
  launch("Splash");
  engine().run_frame();
  Splash& splash = *engine().find_object_of_type<Splash>();
  EXPECT_TRUE(splash.privacyPannel->active_self());
  EXPECT_FALSE(splash.loadingPannel->active_self());
  EXPECT_TRUE(event_sent("splash_open"));
  EXPECT_TRUE(logged("splash_open"));
  // Far longer than the five-second load delay, which therefore cannot have started before the
  // accept.
  run_seconds(60);
  EXPECT_EQ(engine().active_scene_name(), "Splash");

  tap("Canvas/PrivacyPannel/Accept");
  // The five seconds run from the accept, not from the start of the scene.
  const double accepted = engine().time().unscaled_time();
  EXPECT_FALSE(splash.privacyPannel->active_self());
  EXPECT_TRUE(splash.loadingPannel->active_self());
  EXPECT_EQ(store.get_int("privacy"), 1);
  const auto loaded = run_until_scene("PrivacyPolicy", 6.0);
  ASSERT_TRUE(loaded);
  EXPECT_NEAR(*loaded - accepted, 5.0, kFrame + 1e-9);
  EXPECT_EQ(engine().active_scene_index(), 3);
}

TEST_F(StartupChainTest, TheSplashOfALaterLaunchLoadsFiveSecondsAfterItStarts) {
  store.set_int("privacy", 1);
  launch("Splash");
  engine().run_frame();
  // With the notice already accepted, the same five seconds count from the first frame.
  const double started = engine().time().unscaled_time();
  Splash& splash = *engine().find_object_of_type<Splash>();
  EXPECT_FALSE(splash.privacyPannel->active_self());
  EXPECT_TRUE(splash.loadingPannel->active_self());
  EXPECT_TRUE(event_sent("splash_open"));
  const auto loaded = run_until_scene("PrivacyPolicy", 6.0);
  ASSERT_TRUE(loaded);
  EXPECT_NEAR(*loaded - started, 5.0, kFrame + 1e-9);
}

TEST_F(StartupChainTest, ThePrivacyScreenOfAFirstLaunchWaitsForItsAcceptThenLoadsTheMenuBehindItsBar) {
  launch("PrivacyPolicy");
  EXPECT_TRUE(store.has_key("privace_once"));  // created as 0 when the screen is created
  EXPECT_EQ(store.get_int("privace_once"), 0);
  PrivacyPolicy& screen = privacy();
  auto* animator = screen.privacyPanel->get_component<engine::Animator>();
  EXPECT_TRUE(animator->get_bool("enablePanel"));
  EXPECT_TRUE(screen.privacyPanel->active_self());
  EXPECT_FALSE(screen.loadingAnim->active_self());
  run_seconds(30);
  EXPECT_EQ(engine().active_scene_name(), "PrivacyPolicy");
  // No load operation exists yet: the menu is not fetched behind the notice.
  EXPECT_EQ(screen.ao, nullptr);

  auto* click = engine().find("ClickSound")->get_component<engine::AudioSource>();
  // Checked before the tap, so that the later check proves the accept started the sound.
  EXPECT_FALSE(click->is_playing());
  tap("Canvas/PrivacyPanel/Accept");
  EXPECT_TRUE(animator->get_bool("disablePanel"));
  EXPECT_FALSE(screen.privacyPanel->active_self());
  EXPECT_TRUE(screen.loadingAnim->active_self());
  EXPECT_TRUE(click->is_playing());
  EXPECT_EQ(store.get_int("privace_once"), 1);

  run_seconds(0.3);
  // Stops the test if no load has begun, since the loop below watches that load's bar.
  ASSERT_NE(screen.ao, nullptr);
  float last = screen.slider->value();
  const std::uint64_t loads = engine().scene_loads();
  // The scene name is tested before the slider is read, so `screen` is not touched once the menu
  // has replaced it. The limit is on total real time, of which about 30 seconds are already used.
  while (engine().active_scene_name() != "Menu" && engine().time().unscaled_time() < 40.0) {
    EXPECT_GE(screen.slider->value(), last);  // the bar only moves forward
    last = screen.slider->value();
    engine().run_frame();
  }
  EXPECT_EQ(engine().active_scene_name(), "Menu");
  // `last` holds the value from just before the frame that changed the scene.
  EXPECT_GT(last, 0.9f);
  // One accept makes exactly one scene load.
  EXPECT_EQ(engine().scene_loads(), loads + 1);
}

TEST_F(StartupChainTest, ThePrivacyScreenOfALaterLaunchStartsTheMenuLoadAfterAThirdOfASecond) {
  store.set_int("privace_once", 1);
  launch("PrivacyPolicy");
  PrivacyPolicy& screen = privacy();
  EXPECT_FALSE(screen.privacyPanel->active_self());
  EXPECT_TRUE(screen.loadingAnim->active_self());
  EXPECT_FALSE(screen.privacyPanel->get_component<engine::Animator>()->get_bool("enablePanel"));
  // 0.25 and then 0.1 more seconds enclose the third of a second before the load starts.
  run_seconds(0.25);
  EXPECT_EQ(screen.ao, nullptr);
  run_seconds(0.1);
  ASSERT_NE(screen.ao, nullptr);
  screen.Close();  // pressed anyway: still only one menu load
  EXPECT_TRUE(run_until_scene("Menu", 2.0));
  const std::uint64_t loads = engine().scene_loads();
  // A second load set off by the extra press would arrive in this time and raise the count.
  run_seconds(2.0);
  EXPECT_EQ(engine().scene_loads(), loads);
}

}  // namespace
