/*
 * Drives the ad controller through whole runs against a simulated pair of ad networks and checks
 * what was shown, logged and paid. A test boots a run, sets how the networks answer, calls an
 * operation and advances the engine's time, often to just before and just after a delay, to pin
 * down when something happens. Table tests begin each row with new_run. Where a row's settings
 * stand relative to boot matters: set before it they also govern the start-up loads, set after it
 * only the requests that follow.
 */
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "game/ads/secondary_ad_script.h"
#include "support/ads_fixture.h"

namespace {

using engine::LogLevel;
using platform::AdKind;

class AdsManagerTest : public test_support::AdsFixture {};

TEST_F(AdsManagerTest, StartUpTakesTheAssetsUnitsOrTheTestUnitsAndStartsBothNetworks) {
  for (bool test_ads : {false, true}) {
    SCOPED_TRACE(test_ads ? "test units" : "configured units");
    new_run();
    // Set between new_run and boot, because start-up is when the controller takes its units from
    // the asset.
    asset.TestAds = test_ads;
    asset.adsEnabled = false;  // not consulted
    boot();
    game::AdsManager& a = ads();
    // True although the asset says false: the controller's own switch does not follow the asset's.
    EXPECT_TRUE(a.adsEnabled);
    // With test ads the four interstitial slots share one test unit and both banners share
    // another; otherwise each slot keeps the unit the asset gives it.
    EXPECT_EQ(a.primaryIntertestialID, test_ads ? asset.testInterstitialID : asset.primaryIntertestialID);
    EXPECT_EQ(a.primaryIntertestialMmID, test_ads ? asset.testInterstitialID : asset.primaryIntertestialMmID);
    EXPECT_EQ(a.primaryIntertestialIDForLs,
              test_ads ? asset.testInterstitialID : asset.primaryIntertestialIDForLs);
    EXPECT_EQ(a.primaryIntertestialIDForPp,
              test_ads ? asset.testInterstitialID : asset.primaryIntertestialIDForPp);
    EXPECT_EQ(a.primaryBigBannerID, test_ads ? asset.testBannerID : asset.primaryBigBannerID);
    EXPECT_EQ(a.primaryBannerIDsmallnew, test_ads ? asset.testBannerID : asset.primaryBannerIDsmallnew);
    EXPECT_EQ(a.primaryRewadedAdId, test_ads ? asset.testRewardedID : asset.primaryRewadedAdId);
    EXPECT_EQ(a.appOpenId, test_ads ? asset.testAppOpenID : asset.appOpenID);
    EXPECT_EQ(a.primaryRewardedIntersitialID,
              test_ads ? asset.testRewardedInterstitialID : asset.primaryRewardedIntersitialID);
    EXPECT_EQ(a.primaryAppID, test_ads ? asset.testAppID : asset.primaryAppID);
    // The secondary side is the asset's either way.
    EXPECT_EQ(a.secondaryGameID, asset.secondaryGameID);
    EXPECT_EQ(a._adUnitId, asset.RewardedPlacementId);
    auto& secondary = networks().secondary();
    // The secondary network has no separate test units; it learns of test ads through this flag.
    EXPECT_EQ(secondary.test_mode(), test_ads);
    ASSERT_EQ(secondary.metadata().size(), 1u);
    EXPECT_EQ(secondary.metadata()[0].category, "gdpr");
    EXPECT_EQ(secondary.metadata()[0].entries.at("consent"), "true");

    // Gives the start-up loads time to be answered, which the ready and loaded checks below rely
    // on.
    run_for(1.5);
    EXPECT_EQ(networks().primary().starts(), 2);  // the second start subscribes the app-open rule
    EXPECT_EQ(a.interstitial->unit(), a.primaryIntertestialID);
    EXPECT_TRUE(game::AdsManager::ready(a.interstitial));
    EXPECT_EQ(a.adpbannerView->state_name(), "visible");
    EXPECT_EQ(a.bigbannerview->state_name(), "hidden");
    EXPECT_EQ(a.interstitialMm, nullptr);  // only the main slot loads at start
    EXPECT_TRUE(secondary.loaded(asset.InterstialPlaceMentID));
    EXPECT_TRUE(secondary.loaded(asset.RewardedPlacementId));
  }
}

TEST_F(AdsManagerTest, WithoutTheAssetNothingIsStartedAndGatedOperationsDoNothing) {
  boot(false);
  run_for(1.5);
  EXPECT_FALSE(ads().adsEnabled);
  EXPECT_EQ(networks().primary().starts(), 0);
  EXPECT_EQ(ads().adpbannerView, nullptr);
  EXPECT_TRUE(logged("AdsIDS.instance cannot be found"));
  // Drops the start-up error, so the empty log below speaks only for the four calls that follow.
  captured.clear();
  ads().ShowInterstialAds();
  ads().ShowRewardedAds();
  ads().RequestInterstitial();
  ads().TopAdeptiveBanner();
  // Outlasts the 0.2 s interstitial wait and the five-second rewarded wait, so an effect that was
  // merely delayed would show up too.
  run_for(8);
  EXPECT_TRUE(captured.entries().empty());
  EXPECT_FALSE(ads().Adsreward->active_self());
}

TEST_F(AdsManagerTest, AnInterstitialRequestShowsTheSlotOrTheSecondaryInterstitialAFifthOfASecondLater) {
  struct Case {
    const char* name;
    double primary_fill;
    bool secondary_init;
    // A pointer to the request method, so that rows can compare different requests under the same
    // checks.
    void (game::AdsManager::*show)();
    std::size_t interstitials;
    std::size_t secondary_interstitials;
  };
  // The Mm row goes to the secondary network even though the primary fills every request: start-up
  // loads only the main slot, so Mm holds nothing when it is asked to show.
  const Case cases[] = {
      {"main slot ready", 1.0, true, &game::AdsManager::ShowInterstialAds, 1, 0},
      {"interForTut, main slot ready", 1.0, true, &game::AdsManager::interForTut, 1, 0},
      {"main slot empty", 0.0, true, &game::AdsManager::ShowInterstialAds, 0, 1},
      {"interForTut, main slot empty", 0.0, true, &game::AdsManager::interForTut, 0, 1},
      {"Mm never requested", 1.0, true, &game::AdsManager::ShowInterstialAdsMm, 0, 1},
      {"nothing ready anywhere", 0.0, false, &game::AdsManager::ShowInterstialAds, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_run();
    set([&c](auto& s) {
      s.primary_fill = c.primary_fill;
      s.secondary_init = c.secondary_init;
    });
    boot();
    run_for(1.5);
    // Counted after start-up, so the checks below measure only what this request adds.
    const std::size_t before = shown(AdKind::interstitial),
                      before_secondary = shown(AdKind::secondary_interstitial);
    captured.clear();
    (ads().*c.show)();
    // Twelve frames make the 0.2 s, a sixtieth of a second each. After eleven, about 0.183 s,
    // neither network may have shown anything yet.
    engine().run_frames(11);
    EXPECT_EQ(shown(AdKind::interstitial) + shown(AdKind::secondary_interstitial), before + before_secondary);
    engine().run_frame();  // 0.2 s of real time
    EXPECT_EQ(shown(AdKind::interstitial), before + c.interstitials);
    EXPECT_EQ(shown(AdKind::secondary_interstitial), before_secondary + c.secondary_interstitials);
    if (c.interstitials + c.secondary_interstitials == 0) {
      run_for(1);
      // The message is built only when the check fails, and then there is an entry, so front() is
      // not called on an empty list.
      EXPECT_TRUE(captured.entries().empty()) << captured.entries().front().text;
    }
  }
}

TEST_F(AdsManagerTest, TheWaitBeforeAnInterstitialRunsOnThroughASceneChangeAndAPause) {
  boot_to_screen();
  const std::size_t before = shown(AdKind::interstitial);
  ads().ShowInterstialAds();
  // With game time stopped and the scene replaced, a wait that counted game time or belonged to
  // the old scene would never reach its show.
  engine().time().set_time_scale(0.0);
  engine().load_scene("Splash");
  engine().run_frame();
  EXPECT_EQ(engine().active_scene_name(), "Splash");
  run_for(0.2);
  EXPECT_EQ(shown(AdKind::interstitial), before + 1);
}

TEST_F(AdsManagerTest, SlotsReloadAfterTheirCloseAsEachSlotDoes) {
  const std::string loaded = "Interstitial ad loaded with response : ";
  // Compares only the start of each line, since the response text that follows it is not fixed
  // here.
  const auto loads = [&] {
    std::size_t n = 0;
    for (const auto& e : captured.entries()) n += e.text.starts_with(loaded);
    return n;
  };
  // Main slot: logged close, then a new load.
  boot();
  run_for(1.5);
  // Drops the start-up load's line, so the single load counted below is the one made after the
  // close.
  captured.clear();
  ads().MainPrimary();
  run_for(1.5);
  EXPECT_EQ(count("Interstitial ad full screen content opened."), 1u);
  EXPECT_EQ(count("Interstitial ad recorded an impression."), 1u);
  EXPECT_EQ(count("Interstitial ad paid 12500 USD."), 1u);
  EXPECT_EQ(count("Interstitial ad full screen content closed."), 1u);
  EXPECT_EQ(loads(), 1u);
  EXPECT_EQ(ads().interstitial->state_name(), "ready");

  // Slot Mm: silent close, reloaded at once.
  ads().RequestInterstitialMm();
  // Slot Mm is not loaded at start, so its requested ad needs time to arrive before it can be
  // shown.
  run_for(1.5);
  captured.clear();
  ads().MainPrimaryMm();
  // One frame is enough for the opening to be logged; the reload is looked for only after the
  // longer run below.
  engine().run_frame();
  EXPECT_EQ(count("Interstitial ad full screen content opened."), 1u);
  EXPECT_FALSE(logged("Interstitial ad full screen content closed."));
  run_for(1.5);
  EXPECT_EQ(loads(), 1u);

  // Main slot with the single-request switch: closed is logged, no reload; the next request goes secondary.
  new_run();
  asset.primarySingelInterstialRequest = true;
  boot();
  run_for(1.5);
  captured.clear();
  ads().MainPrimary();
  run_for(1.5);
  EXPECT_EQ(count("Interstitial ad full screen content closed."), 1u);
  EXPECT_EQ(loads(), 0u);
  const std::size_t secondary_before = shown(AdKind::secondary_interstitial);
  // The main slot's one ad is used up and was not replaced, so this request finds it empty. After
  // the 0.2 s wait, with 0.05 s to spare, the secondary interstitial is shown instead.
  ads().ShowInterstialAds();
  run_for(0.25);
  EXPECT_EQ(shown(AdKind::secondary_interstitial), secondary_before + 1);
}

TEST_F(AdsManagerTest, LoadAndOpenFailuresAreLoggedOnceAndNeverRetried) {
  struct Case {
    const char* name;
    std::function<void(platform::AdWorldSettings&)> world;
    std::string line;
    LogLevel level;
    // Two for the row that loads well: one line from start-up and one from the reload. The failing
    // rows stay at one, which is what rules out a retry.
    std::size_t lines;  // the show's close reloads the main slot
    const char* slot_after;
  };
  const Case cases[] = {
      {"no fill", [](auto& s) { s.primary_fill = 0.0; },
       "Interstitial ad failed to load an ad with error : Code 3: No fill.", LogLevel::error, 1, "none"},
      {"neither ad nor error", [](auto& s) { s.primary_null_answer = true; },
       "Unexpected error: Interstitial load event fired with null ad and null error.", LogLevel::error, 1,
       "none"},
      {"no response information", [](auto& s) { s.primary_response_info = false; },
       "Interstitial ad loaded with response : ", LogLevel::info, 2, "ready"},
      {"fails to open", [](auto& s) { s.primary_open = false; },
       "Interstitial ad failed to open full screen content with error : Code 5: The ad failed to open full "
       "screen "
       "content.",
       LogLevel::error, 1, "shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_run();
    // Each row's function changes only its own fields, so the world is reset first to keep one
    // row's failure out of the next.
    platform::AdWorld::instance().reset();
    set(c.world);
    boot();
    run_for(1.5);
    ads().MainPrimary();
    // Long enough for a retry to add a second line or leave an answer pending, both of which are
    // checked below.
    run_for(10);
    EXPECT_EQ(count(c.line, c.level), c.lines);
    // An empty slot is a null pointer, written as "none" so that every row can compare plain text.
    EXPECT_EQ(ads().interstitial ? ads().interstitial->state_name() : "none", c.slot_after);
    EXPECT_EQ(networks().primary().pending_answers(), 0u);
  }
}

TEST_F(AdsManagerTest, RewardedAdsComeFromWhicheverNetworkIsReadyAfterFiveSecondsAndPayOnce) {
  struct Case {
    const char* name;
    std::function<void(platform::AdWorldSettings&)> world;
    engine::Reachability net;
    double time_scale;
    std::size_t primary, secondary;
    int paid;
  };
  // In the slow row the primary answer needs 6 s and the wait is 5 s, so the secondary ad, loaded
  // since start-up, is shown. The paused row has a time scale of 0 and still shows and pays, so
  // the wait does not count game time.
  const Case cases[] = {
      {"primary loads in time", [](auto&) {}, engine::Reachability::wifi, 1.0, 1, 0, 200},
      {"paused race", [](auto&) {}, engine::Reachability::carrier, 0.0, 1, 0, 200},
      {"primary too slow", [](auto& s) { s.primary_latency = 6.0; }, engine::Reachability::wifi, 1.0, 0, 1,
       200},
      {"player skips", [](auto& s) { s.primary_reward = false; }, engine::Reachability::wifi, 1.0, 1, 0, 0},
      {"secondary skipped",
       [](auto& s) {
         s.primary_fill = 0.0;
         s.secondary_result = platform::ShowCompletionState::skipped;
       },
       engine::Reachability::wifi, 1.0, 0, 1, 0},
      {"offline", [](auto&) {}, engine::Reachability::none, 1.0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_run();
    platform::AdWorld::instance().reset();
    // Boots before the row's settings are applied, so the secondary placement loads under the
    // default world and the row affects only the rewarded request itself.
    boot_to_screen();
    run_for(1.5);  // the screen's RewaredAdsEvents has subscribed
    set(c.world);
    engine().application().set_internet_reachability(c.net);
    engine().time().set_time_scale(c.time_scale);
    // Taken before the request, so the checks below see only the shows and loads it causes.
    const std::size_t primary_before = shown(AdKind::rewarded),
                      secondary_before = shown(AdKind::secondary_rewarded);
    const std::size_t loads_before = networks().secondary().load_requests().size();
    captured.clear();

    ads().ShowRewardedAds();
    const bool offline = c.net == engine::Reachability::none;
    EXPECT_EQ(ads().Adsreward->active_self(), !offline);
    run_for(5.0);
    // The show comes at five seconds while the waiting panel is still up; the panel goes within
    // the next 0.05 s. Offline, the panel never appears.
    EXPECT_EQ(shown(AdKind::rewarded), primary_before + c.primary);
    EXPECT_EQ(shown(AdKind::secondary_rewarded), secondary_before + c.secondary);
    EXPECT_EQ(ads().Adsreward->active_self(), !offline);
    run_for(0.05);
    EXPECT_FALSE(ads().Adsreward->active_self());
    // Leaves time for the reward to arrive, and for a second payment to be noticed if one were
    // made.
    run_for(3);
    EXPECT_EQ(cash(), c.paid);
    // Only the primary network logs a granted reward, so a row paid by the secondary expects no
    // such line.
    EXPECT_EQ(logged("Rewarded ad granted a reward: 10 Reward"), c.primary == 1 && c.paid > 0);
    EXPECT_EQ(logged("Rewarded ad full screen content closed."), c.primary == 1);
    // A paying secondary show loads its placement again; a skipped one does not.
    EXPECT_EQ(networks().secondary().load_requests().size(), loads_before + (c.secondary == 1 && c.paid > 0));
    if (offline) {
      EXPECT_FALSE(logged_prefix("Rewarded ad"));
    }
  }
}

TEST_F(AdsManagerTest, TheRewardedInterstitialPaysFifteenHundredAndClosesItsPanelsOnGameTime) {
  boot_to_screen();
  game::AdsManager& a = ads();
  a.rewardedInterstitalScreen->set_active(true);
  a.ShowRewardIntersitial();
  EXPECT_TRUE(logged("Loading rewarded interstitial ad."));
  EXPECT_TRUE(a.Adsreward->active_self());
  // The ad is shown after a wait of six seconds; the extra 0.05 s covers its closing as well.
  run_for(6.05);
  EXPECT_EQ(shown(AdKind::rewarded_interstitial), 1u);
  EXPECT_TRUE(logged("Rewarded interstitial ad full screen content closed."));
  EXPECT_FALSE(a.rewardedInterstitalScreen->active_self());  // the close hides the offer
  EXPECT_FALSE(a.coinsPanel->active_self());
  // The coins panel follows the close with a short delay: still off at 6.05 s, on by 6.55 s.
  run_for(0.5);
  EXPECT_TRUE(a.coinsPanel->active_self());
  EXPECT_TRUE(a.coinsAnim->active_self());
  EXPECT_EQ(cash(), 1500);
  // The panels wait for game time.
  engine().time().set_time_scale(0.0);
  // Twice the 1.5 s that is enough to close the panels once game time runs again, so they would be
  // gone by now if they counted real time.
  run_for(3);
  EXPECT_TRUE(a.coinsPanel->active_self());
  engine().time().set_time_scale(1.0);
  run_for(1.5);
  EXPECT_FALSE(a.coinsPanel->active_self());
  EXPECT_FALSE(a.coinsAnim->active_self());

  // A second offer discards the used ad first.
  captured.clear();
  // Loading again must first let go of the ad that was shown above, which the log line proves.
  a.LoadAdRI();
  EXPECT_TRUE(logged("Destroying rewarded interstitial ad."));
}

TEST_F(AdsManagerTest, AnUnservedRewardedInterstitialClosesTheOfferWithoutPaying) {
  struct Case {
    const char* name;
    std::function<void(platform::AdWorldSettings&)> world;
    bool ask_directly;  // ShowRewardIntersitialAd with nothing held
    // Seconds from the request until the offer screen closes. The offer is checked 0.1 s before
    // this and 0.05 s after it: for 1.0, still open at 0.9 s and closed at 1.05 s.
    double closes_after;
    const char* line;
  };
  const Case cases[] = {
      {"no fill", [](auto& s) { s.primary_fill = 0.0; }, false, 6.0 + 0.8,
       "Rewarded interstitial ad failed to load an ad with error : Code 3: No fill."},
      {"nothing held", [](auto&) {}, true, 1.0, "Rewarded interstitial ad is not ready yet."},
      {"fails to open", [](auto& s) { s.primary_open = false; }, false, 6.0,
       "Rewarded interstitial ad failed to open full screen content with error : Code 5: The ad failed to "
       "open full "
       "screen content."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_run();
    platform::AdWorld::instance().reset();
    set(c.world);
    boot_to_screen();
    ads().rewardedInterstitalScreen->set_active(true);
    // The direct call skips the loading and its six-second wait, which is why that row closes
    // after only one second.
    if (c.ask_directly)
      ads().ShowRewardIntersitialAd();
    else
      ads().ShowRewardIntersitial();
    run_for(c.closes_after - 0.1);
    EXPECT_TRUE(ads().rewardedInterstitalScreen->active_self());
    run_for(0.15);
    EXPECT_FALSE(ads().rewardedInterstitalScreen->active_self());
    EXPECT_FALSE(ads().Adsreward->active_self());
    EXPECT_EQ(count(c.line, LogLevel::error), 1u);
    // A reward paid late, after the offer has closed, would still be caught here.
    run_for(3);
    EXPECT_EQ(cash(), 0);
  }
}

TEST_F(AdsManagerTest, AnAppOpenAdIsValidForFourHoursAndThenReloadsAfterItCloses) {
  boot();
  run_for(1.5);
  game::AdsManager& a = ads();
  a.ShowAdIfAvailable();
  // Nothing has been requested yet: start-up does not leave an app-open ad ready.
  EXPECT_TRUE(logged("App open ad is not ready yet.", LogLevel::error));

  a.LoadAd();
  const std::int64_t asked = engine().application().clock().now();
  run_for(1.5);
  EXPECT_TRUE(logged_prefix("App open ad loaded with response : "));
  // Four hours are 14400 s; the two seconds of slack allow for the clock moving on between the
  // request and the moment the expiry is set.
  EXPECT_NEAR(static_cast<double>(a._expireTime - asked), 4 * 3600.0, 2.0);
  captured.clear();
  a.ShowAdIfAvailable();
  // A single frame covers the show, its close and the discarding of the used ad.
  engine().run_frame();
  EXPECT_EQ(shown(AdKind::app_open), 1u);
  EXPECT_TRUE(logged("Showing app open ad."));
  EXPECT_TRUE(logged("App open ad full screen content closed."));
  EXPECT_TRUE(logged("Destroying app open ad."));  // the close preloads the next one
  run_for(1.5);
  EXPECT_EQ(a._appOpenAd->state_name(), "ready");

  // Held past its four hours: never shown.
  engine().application().clock().shift(5 * 3600);
  captured.clear();
  // Five hours have passed on the clock without a frame being run, so the ad that was ready above
  // is turned down for its age, and the show count stays at 1.
  a.ShowAdIfAvailable();
  EXPECT_TRUE(logged("App open ad is not ready yet.", LogLevel::error));
  EXPECT_EQ(shown(AdKind::app_open), 1u);
}

TEST_F(AdsManagerTest, ReturningToTheForegroundShowsAnAppOpenAdOutsideTheStartUpScenes) {
  struct Case {
    const char* name;
    const char* scene;
    engine::Reachability net;
    bool open_app;
    std::size_t shown;
  };
  const Case cases[] = {
      {"in a game scene", "Screen", engine::Reachability::wifi, true, 1},
      {"on the splash", "Splash", engine::Reachability::wifi, true, 0},
      {"offline", "Screen", engine::Reachability::none, true, 0},
      {"switched off in the asset", "Screen", engine::Reachability::wifi, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    new_run();
    asset.OpenApp = c.open_app;
    // The row's scene and connection are set only after start-up, so every row starts up in the
    // same way and differs only when the player returns.
    boot();
    run_for(1.5);
    engine().load_scene(c.scene);
    engine().run_frame();
    engine().application().set_internet_reachability(c.net);
    const std::size_t before = shown(AdKind::app_open);
    // Pausing and resuming stands for leaving the game and coming back; the frame after it lets
    // the controller react.
    engine().set_application_paused(true);
    engine().set_application_paused(false);
    engine().run_frame();
    // The waiting panel is up at once, but only in the row where an ad will follow.
    EXPECT_EQ(ads().Adsfeature->active_self(), c.shown == 1);
    // The ad is shown by the end of a seven-second wait, and the panel is gone 0.05 s later.
    run_for(7.0);
    EXPECT_EQ(shown(AdKind::app_open), before + c.shown);
    run_for(0.05);
    EXPECT_FALSE(ads().Adsfeature->active_self());
  }
}

TEST_F(AdsManagerTest, AnAppOpenAdThatArrivesAfterTheWaitStaysHeldForALaterShow) {
  set([](auto& s) { s.primary_latency = 8.0; });
  boot();
  ads().ShowAppOpen();
  // The answer takes 8 s and the wait is 7 s, so the panel closes with nothing shown.
  run_for(7.05);
  EXPECT_FALSE(ads().Adsfeature->active_self());
  EXPECT_EQ(shown(AdKind::app_open), 0u);
  // Now 8.55 s after the request, so the late ad has arrived; it is kept, and an explicit show can
  // use it.
  run_for(1.5);
  ads().ShowAdIfAvailable();
  EXPECT_EQ(shown(AdKind::app_open), 1u);
}

TEST_F(AdsManagerTest, TheLoadingOverlayHidesWithTheFirstOfItsWaits) {
  boot();
  ads().ActivateLoading();
  run_for(3);
  ads().ActivateLoading();
  // 5.9 s after the first call and 2.9 s after the second. At 6.1 s the overlay is gone, so the
  // first call's wait ended it and the second call did not extend it.
  run_for(2.9);
  EXPECT_TRUE(ads().loadingWithBigBanner->active_self());
  run_for(0.2);
  EXPECT_FALSE(ads().loadingWithBigBanner->active_self());
}

TEST_F(AdsManagerTest, RewardSubscriptionsStartASecondAfterEnableAndEndWithDisable) {
  boot_to_screen();
  auto* events = engine().find("Rewards")->get_component<game::RewaredAdsEvents>();
  // Enabling alone does not subscribe: the list is still empty until the one-second delay has run.
  EXPECT_EQ(ads().OnUserEarnedReward.size(), 0u);
  run_for(1.0);
  EXPECT_EQ(ads().OnUserEarnedReward.size(), 1u);
  // Off and on again before its delay is over: one subscription, and none while off.
  events->set_enabled(false);
  EXPECT_EQ(ads().OnUserEarnedReward.size(), 0u);
  events->set_enabled(true);
  run_for(0.5);
  // Switched off halfway through the delay. The two seconds that follow would let a start that was
  // not cancelled add its subscription.
  events->set_enabled(false);
  run_for(2);
  EXPECT_EQ(ads().OnUserEarnedReward.size(), 0u);
  events->set_enabled(true);
  run_for(0.5);
  events->set_enabled(false);
  // The start begun half a second earlier must be dropped: if both starts ran to their end, the
  // list would hold 2 instead of 1.
  events->set_enabled(true);
  run_for(2);
  EXPECT_EQ(ads().OnUserEarnedReward.size(), 1u);
  // A scene change ends it.
  engine().load_scene("Splash");
  engine().run_frame();
  EXPECT_EQ(ads().OnUserEarnedReward.size(), 0u);
}

TEST_F(AdsManagerTest, TheSameRunLogsTheSameLinesWithCallbacksOnThreadsOrOnTheFrameThread) {
  std::vector<std::string> logs[2];
  for (int i = 0; i < 2; ++i) {
    new_run();
    set([i](auto& s) {
      // The first run answers on threads and the second on the frame thread; everything else is
      // the same.
      s.callbacks_on_threads = i == 0;
      // An in-between fill, so requests can go either way and equal logs need the same answers in
      // the same order.
      s.primary_fill = 0.5;
    });
    boot_to_screen();
    for (int round = 0; round < 4; ++round) {
      ads().ShowInterstialAds();
      ads().ShowRewardedAds();
      // Outlasts both the 0.2 s and the five-second wait, so each round's shows are over before
      // the next begins.
      run_for(6);
    }
    for (const auto& e : captured.entries()) logs[i].push_back(format_entry(e));
  }
  EXPECT_EQ(logs[0], logs[1]);
  // Two logs that were both empty would also be equal, so a minimum length is required.
  EXPECT_GT(logs[0].size(), 20u);
}

TEST_F(AdsManagerTest, OneControllerPerRunAndNoRegistrationOutlivesIt) {
  boot();
  game::AdsManager* first = game::AdsManager::Instance;
  // Loading this scene a second time must not leave a second controller or replace the first one.
  engine().load_scene("Boot");  // the start-up scene again
  engine().run_frame();
  EXPECT_EQ(game::AdsManager::Instance, first);
  EXPECT_EQ(engine().find_objects_of_type<game::AdsManager>().size(), 1u);
  EXPECT_EQ(game::AdPlacements::registered, first);
  engine().destroy(*engine().find("AdsManager"));
  // The destroyed object is gone after this frame, and both global pointers must have been cleared
  // with it.
  engine().run_frame();
  EXPECT_EQ(game::AdsManager::Instance, nullptr);
  EXPECT_EQ(game::AdPlacements::registered, nullptr);
  // controller() gives something that can be called even while registered is null, so callers need
  // no check of their own.
  game::AdPlacements::controller().ShowInterstialAds();  // skipped without a controller
  // A foreground after the controller went reaches nobody.
  engine().set_application_paused(true);
  engine().set_application_paused(false);
  // No expectation follows: the test passes if the notice does not reach the destroyed controller
  // and crash.
  engine().run_frame();
}

}  // namespace
