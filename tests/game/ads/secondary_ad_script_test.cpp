/*
 * Tests the second ad network through its two users, the ads controller and the presenter
 * component, and the listener bridge that carries network callbacks to an owner. Requests are
 * recorded by the simulated network at the call, while their outcomes arrive on a later frame, so
 * the tests make a call, run frames and then read the log, the balance or the request counts.
 * Settings for the network and the asset are put in place before boot, because both users start
 * loading during it.
 */
#include "game/ads/secondary_ad_script.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ads_fixture.h"
#include "game/ads/secondary_listener_bridge.h"

namespace {

using game::SecondaryAdScript;
using platform::AdKind;

class SecondaryAdScriptTest : public test_support::AdsFixture {
 protected:
  // Instance is null until the first frame after boot, so a test must run a frame before calling
  // this.
  SecondaryAdScript& presenter() { return *SecondaryAdScript::Instance; }
  // Counts requests, whether or not they were filled.
  std::size_t loads_of(const std::string& placement) {
    const auto& r = networks().secondary().load_requests();
    return static_cast<std::size_t>(std::count(r.begin(), r.end(), placement));
  }
};

TEST_F(SecondaryAdScriptTest, ThePresenterTakesTheAssetsPlacementsAndStartsTheNetworkAgain) {
  // The custom identifiers must be in the asset before boot, since the presenter copies them when
  // it is created.
  asset.secondaryGameID = "4400";
  asset.InterstialPlaceMentID = "Inter_Custom";
  asset.RewardedPlacementId = "Reward_Custom";
  asset.placementIdBanner = "Banner_Custom";
  boot();
  EXPECT_TRUE(logged("AdsIDS.instance Has Been Found"));
  EXPECT_EQ(SecondaryAdScript::Instance, nullptr);  // registered at its first frame
  engine().run_frame();
  SecondaryAdScript& p = presenter();
  EXPECT_EQ(p.GAME_ID, "4400");
  EXPECT_EQ(p.VIDEO_PLACEMENT, "Inter_Custom");
  EXPECT_EQ(p.REWARDED_VIDEO_PLACEMENT, "Reward_Custom");
  EXPECT_EQ(p.BANNER_PLACEMENT, "Banner_Custom");
  EXPECT_EQ(p._adUnitId, "Reward_Custom");  // follows the configured placement, so its own shows pay
  EXPECT_TRUE(p.game_object().survives_scene_loads());
  EXPECT_TRUE(logged("Android supported by Advertisement"));
  // The controller and the presenter both start the network. One frame later each has logged its
  // own success text exactly once.
  EXPECT_EQ(networks().secondary().initialize_calls(), 2);
  engine().run_frame();
  EXPECT_EQ(count("Init Success"), 1u);
  EXPECT_EQ(count("Secondary ad network initialization complete."), 1u);
  // Its creation loaded the interstitial placement it had then: the default.
  EXPECT_EQ(loads_of("Interstitial_Android"), 1u);
  EXPECT_TRUE(logged("Load Success: Interstitial_Android"));
  EXPECT_EQ(loads_of("Reward_Custom"), 2u);  // the controller's and the presenter's
}

TEST_F(SecondaryAdScriptTest, WithoutARegisteredAssetThePresenterLoadsItItself) {
  // The asset is put among the resources without being made the current instance, which forces the
  // presenter to look it up. The texts are expected without running a frame, so the lookup happens
  // on creation.
  engine().resources().add<game::AdsIDS>(game::AdsIDS::databaseName, asset);
  engine().create_object("Presenter").add_component<SecondaryAdScript>();
  EXPECT_TRUE(logged("AdsIDS.instance cannot be found"));
  EXPECT_TRUE(logged("AdsIDS.instance Has Been Re Assigned and Managed Successfully"));
  EXPECT_EQ(game::AdsIDS::instance->secondaryGameID, asset.secondaryGameID);

  // In the new run the asset is not among the resources, so the lookup finds nothing and the game
  // identifier stays empty.
  new_run();
  auto& bare = engine().create_object("Presenter").add_component<SecondaryAdScript>();
  EXPECT_FALSE(logged("AdsIDS.instance Has Been Re Assigned and Managed Successfully"));
  EXPECT_EQ(bare.VIDEO_PLACEMENT, "Interstitial_Android");  // the defaults stay
  EXPECT_EQ(bare._adUnitId, "Rewarded_Android");
  engine().run_frame();
  engine().run_frame();
  EXPECT_TRUE(logged("Init Failed: [INVALID_ARGUMENT]: The game identifier is empty."));
}

TEST_F(SecondaryAdScriptTest, OnlyACompletedShowOfTheRewardedPlacementWithAPayingListenerPays) {
  struct Case {
    const char* name;
    // The lambdas call ads() or presenter() when run, not when the table is built, so they reach
    // the objects made after new_run.
    std::function<void()> show;
    platform::ShowCompletionState result;
    int paid;
    const char* reloaded;  // placement loaded again after the show, or nullptr
  };
  const Case cases[] = {
      {"controller, completed", [this] { ads().ShowSecondaryRewardedVideo(); },
       platform::ShowCompletionState::completed, 200, "Rewarded_Android"},
      {"controller, skipped", [this] { ads().ShowSecondaryRewardedVideo(); },
       platform::ShowCompletionState::skipped, 0, nullptr},
      {"controller, unknown outcome", [this] { ads().ShowSecondaryRewardedVideo(); },
       platform::ShowCompletionState::unknown, 0, nullptr},
      {"presenter, completed", [this] { presenter().ShowRewardedAd(); },
       platform::ShowCompletionState::completed, 200, "Rewarded_Android"},
      {"presenter without a listener", [this] { presenter().ShowSecondaryRewardedVideo(); },
       platform::ShowCompletionState::completed, 0, nullptr},
      {"interstitial placement", [this] { presenter().ShowIntertitialSecondary(); },
       platform::ShowCompletionState::completed, 0, "Interstitial_Android"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Order matters: a new run, a reset ad world, the scripted result, and then boot, which loads
    // the placements to be shown.
    new_run();
    platform::AdWorld::instance().reset();
    set([&c](auto& s) { s.secondary_result = c.result; });
    boot_to_screen();
    // Boot has already requested both placements, so the checks compare against these counts
    // instead of fixed numbers.
    const std::size_t rewarded = loads_of("Rewarded_Android"),
                      interstitial = loads_of("Interstitial_Android");
    c.show();
    run_for(0.5);
    EXPECT_EQ(cash(), c.paid);
    // The text comes from the presenter's own paying path. The case name is used as data here, so
    // renaming a presenter case would break the check.
    EXPECT_EQ(logged("Rewarded Ad Completed"), c.paid > 0 && std::string(c.name).starts_with("presenter"));
    const std::string reloaded = c.reloaded ? c.reloaded : "";
    // The comparison adds 1 when this placement is the expected reload and 0 otherwise, so an
    // unwanted extra request fails too.
    EXPECT_EQ(loads_of("Rewarded_Android"), rewarded + (reloaded == "Rewarded_Android"));
    EXPECT_EQ(loads_of("Interstitial_Android"), interstitial + (reloaded == "Interstitial_Android"));
  }
}

TEST_F(SecondaryAdScriptTest, FailuresAreLoggedOnBothSidesAndTheNextInterstitialIsAskedForAtOnce) {
  set([](auto& s) { s.secondary_init = false; });
  boot();
  run_for(0.1);
  EXPECT_TRUE(
      logged("Secondary ad network initialization failed: INTERNAL_ERROR - Initialization was refused."));
  EXPECT_TRUE(logged("Init Failed: [INTERNAL_ERROR]: Initialization was refused."));
  EXPECT_TRUE(logged(
      "Error loading Ad Unit: Interstitial_Android - INITIALIZE_FAILED - The network is not initialized."));
  EXPECT_TRUE(
      logged("Load Failed: [INITIALIZE_FAILED:Interstitial_Android] The network is not initialized."));
  // Not initialised: the controller does not even try.
  const std::size_t before = loads_of("Interstitial_Android");
  ads().ShowIntertitialSecondary();
  run_for(0.5);
  EXPECT_EQ(loads_of("Interstitial_Android"), before);

  new_run();
  set([](auto& s) {
    // Initialisation works again, so the failures below come from the missing fill alone.
    s.secondary_init = true;
    s.secondary_fill = 0.0;
  });
  boot();
  run_for(0.1);
  // Removes the load failure texts from boot, so that the one found below must come from the new
  // request.
  captured.clear();
  const std::size_t asked = loads_of("Interstitial_Android");
  presenter().ShowIntertitialSecondary();  // nothing loaded: the show is still passed on
  // Checked before a frame runs: the next load is requested within the show call, without waiting
  // for the show to fail.
  EXPECT_EQ(loads_of("Interstitial_Android"), asked + 1);
  engine().run_frame();
  EXPECT_TRUE(logged("Show Failed: [NOT_READY] Placement Interstitial_Android is not ready."));
  EXPECT_TRUE(
      logged("Load Failed: [NO_FILL:Interstitial_Android] No fill for placement Interstitial_Android."));
  ads().ShowSecondaryRewardedVideo();
  engine().run_frame();
  EXPECT_TRUE(
      logged("Error showing Ad Unit Rewarded_Android: NOT_READY - Placement Rewarded_Android is not ready."));
  // Neither failed show put an ad on screen.
  EXPECT_EQ(shown(AdKind::secondary_interstitial) + shown(AdKind::secondary_rewarded), 0u);
}

TEST_F(SecondaryAdScriptTest, TheBannerSwitchAndTheDebugNotification) {
  boot();
  run_for(0.1);
  std::vector<std::string> heard;
  // The address of the vector serves as the key for removal. OnDebugLog is static and the lambda
  // refers to a local, so it must be removed before the test returns.
  SecondaryAdScript::OnDebugLog.add(&heard, [&heard](const std::string& t) { heard.push_back(t); });
  presenter().DebugLog("hello");
  EXPECT_EQ(heard, std::vector<std::string>{"hello"});
  EXPECT_TRUE(logged("hello"));
  SecondaryAdScript::OnDebugLog.remove(&heard);

  auto& secondary = networks().secondary();
  presenter().ToggleBanner();
  EXPECT_TRUE(presenter().showBanner);
  EXPECT_TRUE(secondary.banner_visible());
  // The controller hides the banner without touching the presenter's showBanner, which stays true.
  // The next toggle therefore turns the flag off with the banner already hidden, and it takes a
  // second one to show it.
  ads().DestroyBannerSecondary();
  EXPECT_FALSE(secondary.banner_visible());
  EXPECT_TRUE(secondary.BannerIsLoaded());
  presenter().ToggleBanner();  // it was on: hide
  presenter().ToggleBanner();  // off: show
  EXPECT_TRUE(secondary.banner_visible());
  presenter().ToggleBanner();
  EXPECT_FALSE(secondary.banner_visible());
}

}  // namespace

namespace {

TEST_F(SecondaryAdScriptTest, AListenerTheNetworkStillHoldsReachesNobodyOnceItsOwnerHasGone) {
  struct Target {
    std::vector<std::string> heard;
  } target;
  engine::FramePost owner;
  // Binds the owner to the main thread's queue, through which the bridge's events are delivered on
  // the next frame.
  owner.bind(engine().main_thread());
  auto bridge = std::make_shared<game::SecondaryListenerBridge>(
      [&target](const game::SecondaryAdEvent& e) { target.heard.push_back(e.placement); }, owner);
  bridge->OnAdLoaded("first");
  EXPECT_TRUE(target.heard.empty());  // posted, not called on the calling thread
  engine().run_frame();
  EXPECT_EQ(target.heard, std::vector<std::string>{"first"});
  bridge->OnAdLoaded("posted before the owner went");
  // Revoking drops the event already queued as well as the one sent afterwards; the frame below
  // would otherwise deliver both. The bridge itself is still alive and may be called.
  owner.revoke();
  bridge->OnAdLoaded("after");
  engine().run_frame();
  EXPECT_EQ(target.heard, std::vector<std::string>{"first"});
}

}  // namespace
