/*
 * Drives the primary and secondary ad networks through whole engine runs and checks when answers
 * arrive, on which thread and in what order. The behaviour under test is steered by settings in
 * the shared AdWorld, which also counts the ads shown. Requests are made between frames, and their
 * answers come only as frames are run, so a test asks first, runs frames and then compares. Ending
 * the run by resetting engine_ptr gives the next engine() call a new run with new clients, while
 * the AdWorld settings stay until they are reset.
 */
#include "platform/ads/ad_networks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_world.h"
#include "support/engine_fixture.h"

namespace {

using platform::AdFormat;
using platform::AdKind;
using platform::AdNetworks;
using platform::AdWorld;
using platform::BannerView;
using platform::FullScreenAd;
using platform::LoadAdError;

class AdNetworksTest : public test_support::EngineFixture {
 protected:
  // AdWorld is one instance shared by all tests, so settings and shown counts left by an earlier
  // test would otherwise leak into this one.
  void SetUp() override { AdWorld::instance().reset(); }
  void TearDown() override {
    // The run ends before the world is reset, so the settings stay as the test left them until the
    // run is gone.
    engine_ptr.reset();
    AdWorld::instance().reset();
  }

  AdNetworks& networks() { return AdNetworks::of(engine()); }

  struct LoadResult {
    // Stays 0 until the answer lands, which load() uses as its sign to go on running frames.
    std::uint64_t frame = 0;  // when the posted answer ran on the frame thread
    std::shared_ptr<FullScreenAd> ad;
    std::optional<LoadAdError> error;
    bool off_frame_thread = false;
  };

  // A load whose answer is posted to the frame thread, as game code does; runs frames until it lands.
  LoadResult load(AdFormat format, const std::string& unit = "unit") {
    // Shared with the callback and the posted job, so a job that runs after load() has given up
    // still writes to live memory.
    auto result = std::make_shared<LoadResult>();
    auto& queue = engine().main_thread();
    const auto frame_thread = std::this_thread::get_id();
    networks().primary().load(format, unit, {}, [&queue, result, frame_thread, this](auto ad, auto error) {
      // Taken inside the network's own callback, because the job posted below runs on the frame
      // thread whatever thread the answer came on.
      const bool off = std::this_thread::get_id() != frame_thread;
      queue.post([result, ad, error, off, this] {
        result->frame = engine().time().frame_count();
        result->ad = ad;
        result->error = error;
        result->off_frame_thread = off;
      });
    });
    // Stops at the first frame that sets a result. The cap of 1000 frames keeps a load that is
    // never answered from hanging the test; it then returns with neither ad nor error.
    for (int i = 0; i < 1000 && result->frame == 0; ++i) engine().run_frame();
    return *result;
  }

  void set(const std::function<void(platform::AdWorldSettings&)>& f) { AdWorld::instance().change(f); }
};

TEST_F(AdNetworksTest, ALoadAnswersInTheFirstFrameWhoseRealTimeReachesTheLatencyOnEitherThreading) {
  struct Case {
    double latency;
    std::uint64_t frames_later;
  };
  // The frame of the answer must be the same with callbacks on network threads or on the frame
  // thread; only off_frame_thread may differ.
  for (bool threads : {true, false}) {
    set([threads](auto& s) { s.callbacks_on_threads = threads; });
    for (const Case& c : {Case{0.0, 1}, Case{0.02, 2}, Case{0.2, 12}, Case{1.0, 60}}) {
      SCOPED_TRACE(std::to_string(c.latency) + (threads ? " threads" : " frame thread"));
      set([&c](auto& s) { s.primary_latency = c.latency; });
      engine().run_frames(2);
      // The number of the last frame already run, so a latency of 0 is answered in asked + 1 and
      // not before load() runs a frame.
      const std::uint64_t asked = engine().time().frame_count();
      const LoadResult r = load(AdFormat::interstitial);
      // At 60 frames a second, 0.02 s falls between the first frame (0.0167 s) and the second
      // (0.0333 s), so the answer lands in asked + 2; 0.2 s takes 12 frames.
      EXPECT_EQ(r.frame, asked + c.frames_later);
      EXPECT_EQ(r.off_frame_thread, threads);
      ASSERT_TRUE(r.ad);
    }
  }
  // Real time counts on while the game is paused.
  engine().time().set_time_scale(0.0);
  set([](auto& s) { s.primary_latency = 0.5; });
  const std::uint64_t asked = engine().time().frame_count();
  // A time scale of 0 stops game time, yet 0.5 s of real time still passes in 30 frames.
  EXPECT_EQ(load(AdFormat::rewarded).frame, asked + 30);
}

TEST_F(AdNetworksTest, LoadsFailWithoutAUnitOfflineOrWithoutFillAndFractionalFillFollowsTheSeed) {
  set([](auto& s) { s.primary_latency = 0.0; });
  EXPECT_EQ(load(AdFormat::interstitial, "").error->code, platform::ad_error_codes::invalid_request);
  set([](auto& s) { s.primary_fill = 0.0; });
  EXPECT_EQ(load(AdFormat::interstitial).error->code, platform::ad_error_codes::no_fill);
  set([](auto& s) { s.primary_fill = 1.0; });
  // Fill is back at 1.0 by now, so the lost connection alone accounts for the error that follows.
  engine().application().set_internet_reachability(engine::Reachability::none);
  EXPECT_EQ(load(AdFormat::app_open).error->code, platform::ad_error_codes::network);
  // The connection has to return before the half-fill draws, or each of them would fail as
  // offline.
  engine().application().set_internet_reachability(engine::Reachability::carrier);

  // A half fill draws from the run's seeded source: two runs with one seed see the same outcomes.
  set([](auto& s) { s.primary_fill = 0.5; });
  std::vector<bool> first;
  for (int i = 0; i < 16; ++i) first.push_back(load(AdFormat::interstitial).ad != nullptr);
  // Ends the run, so the next load() starts a new one whose random source begins again from the
  // seed. The fill of 0.5 is kept in AdWorld and carries over.
  engine_ptr.reset();
  std::vector<bool> second;
  for (int i = 0; i < 16; ++i) second.push_back(load(AdFormat::interstitial).ad != nullptr);
  EXPECT_EQ(first, second);
  // Both outcomes have to occur, since two runs that were all filled or all empty would compare
  // equal without showing that fill is drawn at all.
  EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(AdNetworksTest, AShownAdTellsItsWholeStoryOnceAndCountsByKind) {
  set([](auto& s) { s.primary_latency = 0.0; });
  struct Case {
    AdFormat format;
    AdKind kind;
    // With this off, a rewarded ad still opens, pays and closes, but its story has no "reward".
    bool reward_setting;
    // With this off, the ad loads as usual but showing it gives only "failed".
    bool open_setting;
    std::vector<std::string> story;
  };
  const std::vector<Case> cases = {
      {AdFormat::interstitial, AdKind::interstitial, true, true, {"opened", "impression", "paid", "closed"}},
      {AdFormat::rewarded,
       AdKind::rewarded,
       true,
       true,
       {"opened", "impression", "paid", "reward", "closed"}},
      {AdFormat::rewarded, AdKind::rewarded, false, true, {"opened", "impression", "paid", "closed"}},
      {AdFormat::rewarded_interstitial,
       AdKind::rewarded_interstitial,
       true,
       true,
       {"opened", "impression", "paid", "reward", "closed"}},
      {AdFormat::app_open, AdKind::app_open, true, false, {"failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AdWorld::name_of(c.kind));
    set([&c](auto& s) {
      s.primary_reward = c.reward_setting;
      s.primary_open = c.open_setting;
    });
    auto ad = load(c.format).ad;
    ASSERT_TRUE(ad);
    std::vector<std::string> story;
    FullScreenAd::Events events;
    events.opened = [&story] { story.push_back("opened"); };
    events.impression_recorded = [&story] { story.push_back("impression"); };
    events.paid = [&story](platform::AdValue v) {
      EXPECT_GT(v.value_micros, 0);
      story.push_back("paid");
    };
    events.closed = [&story] { story.push_back("closed"); };
    events.failed_to_open = [&story](auto) { story.push_back("failed"); };
    ad->set_events(events);
    // Counts carry over from case to case, and rewarded appears twice, so the check is on the rise
    // and not on the total.
    const std::size_t before = AdWorld::instance().shown(c.kind);
    // The reward callback is passed for each format, so the interstitial case also proves that it
    // stays silent there.
    ad->show([&story](platform::Reward) { story.push_back("reward"); });
    engine().run_frame();  // the network answers on its own thread, alongside the frame
    EXPECT_EQ(story, c.story);
    // An ad that fails to open is not counted as shown.
    EXPECT_EQ(AdWorld::instance().shown(c.kind), before + (c.open_setting ? 1 : 0));
    // An ad is used up by the attempt, even by one that failed to open.
    EXPECT_FALSE(ad->can_show());
    // A second show of the same ad only fails to open.
    story.clear();
    ad->show([&story](platform::Reward) { story.push_back("reward"); });
    engine().run_frame();
    EXPECT_EQ(story, std::vector<std::string>{"failed"});
  }
}

TEST_F(AdNetworksTest, BannersShowOnceLoadedUntilHiddenOrDestroyed) {
  set([](auto& s) { s.primary_latency = 0.5; });
  auto& primary = networks().primary();
  auto view =
      primary.create_banner("unit", platform::AdSize::medium_rectangle(), platform::AdPosition::BottomLeft);
  int loaded = 0;
  BannerView::Events counting;
  counting.loaded = [&loaded] { ++loaded; };
  view->set_events(counting);
  view->load({});
  EXPECT_EQ(view->state_name(), "loading");
  // The latency of 0.5 s is 30 frames, so the answer lands in the last of these.
  engine().run_frames(30);
  EXPECT_EQ(loaded, 1);
  // No show() has been called yet: a finished load is enough to make the banner visible.
  EXPECT_TRUE(view->visible());
  // The scale here is 3 pixels to a unit, so 300 units give 900 pixels.
  EXPECT_FLOAT_EQ(view->width_px(), 900.0f);  // 300 units on a 1080-pixel-wide phone
  view->hide();
  EXPECT_EQ(view->state_name(), "hidden");
  view->show();
  EXPECT_TRUE(view->visible());

  // A view destroyed while its load is under way answers nothing and never shows.
  auto gone = primary.create_banner("unit", platform::AdSize::banner(), platform::AdPosition::Bottom);
  int gone_events = 0;
  BannerView::Events heard;
  heard.loaded = [&gone_events] { ++gone_events; };
  heard.load_failed = [&gone_events](auto) { ++gone_events; };
  gone->set_events(heard);
  gone->load({});
  gone->destroy();
  // One frame more than the 30 the first banner needed, so an answer to the destroyed view would
  // have landed by now.
  engine().run_frames(31);
  EXPECT_EQ(gone_events, 0);
  EXPECT_EQ(gone->state_name(), "destroyed");
  EXPECT_FALSE(gone->visible());
}

TEST_F(AdNetworksTest, TheSecondaryNetworkServesLoadedPlacementsOnceAndItsFirstStartDecides) {
  auto& secondary = networks().secondary();
  struct Recorder : platform::SecondaryAdListener {
    // Every callback goes into this one list, so the comparison at the end checks the order across
    // placements and calls as well as the content.
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("init"); }
    void OnInitializationFailed(platform::SecondaryInitError e, const std::string&) override {
      heard.push_back(std::string("init failed ") + platform::name_of(e));
    }
    void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, platform::SecondaryLoadError e, const std::string&) override {
      heard.push_back("load failed " + p + " " + platform::name_of(e));
    }
    void OnShowFailure(const std::string& p, platform::SecondaryShowError e, const std::string&) override {
      heard.push_back("show failed " + p + " " + platform::name_of(e));
    }
    void OnShowStart(const std::string& p) override { heard.push_back("start " + p); }
    void OnShowComplete(const std::string& p, platform::ShowCompletionState s) override {
      heard.push_back("complete " + p + " " + platform::name_of(s));
    }
  };
  auto listener = std::make_shared<Recorder>();
  // Asked before any Initialize, so it is answered with INITIALIZE_FAILED and leaves nothing
  // loaded; the placement is loaded again further down.
  secondary.Load("Interstitial_Android", listener);
  secondary.Initialize("game", true, listener);
  // Turned off between the two starts: if the second Initialize really started again, it would
  // report a failure instead of a second "init".
  AdWorld::instance().change([](auto& s) { s.secondary_init = false; });
  secondary.Initialize("other", false, listener);  // answered as the first start ended
  engine().run_frame();  // the network answers on its own thread, alongside the frame
  EXPECT_TRUE(secondary.IsInitialized());
  // Still true although the second call passed false, so the first call's arguments stand.
  EXPECT_TRUE(secondary.test_mode());

  secondary.Load("Interstitial_Android", listener);
  secondary.Load("Rewarded_Android", listener);
  // Set before the show, which then completes as SKIPPED; the ad is counted as shown all the same.
  AdWorld::instance().change([](auto& s) { s.secondary_result = platform::ShowCompletionState::skipped; });
  secondary.Show("Rewarded_Android", listener);
  secondary.Show("Rewarded_Android", listener);  // used up by the first show
  // Without a listener the show leaves no line in the recorded list, and only the shown count
  // below proves that it took place.
  secondary.Show("Interstitial_Android", nullptr);
  engine().run_frame();
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"load failed Interstitial_Android INITIALIZE_FAILED", "init", "init",
                                      "loaded Interstitial_Android", "loaded Rewarded_Android",
                                      "start Rewarded_Android", "complete Rewarded_Android SKIPPED",
                                      "show failed Rewarded_Android NOT_READY"}));
  EXPECT_EQ(AdWorld::instance().shown(AdKind::secondary_rewarded), 1u);
  EXPECT_EQ(AdWorld::instance().shown(AdKind::secondary_interstitial), 1u);
}

TEST_F(AdNetworksTest, ANewRunGetsNewClientsAndStateChangesReachTheirSubscribers) {
  std::vector<platform::AppState> states;
  networks().primary().subscribe_app_state([&states](platform::AppState s) { states.push_back(s); });
  // Both changes happen before a frame is run, so the subscriber has to receive them in the order
  // they were made.
  engine().set_application_paused(true);
  engine().set_application_paused(false);
  engine().run_frame();  // the network tells its subscribers on its own thread
  EXPECT_EQ(states, (std::vector<platform::AppState>{platform::AppState::Background,
                                                     platform::AppState::Foreground}));

  networks().secondary().Initialize("game", false, nullptr);
  engine_ptr.reset();
  // Checked before networks() is called again, because that call starts a new run with a new
  // AdNetworks.
  EXPECT_EQ(AdNetworks::instance, nullptr);
  // AdWorld was not reset here, so the start made above was forgotten along with the old client.
  EXPECT_FALSE(networks().secondary().IsInitialized());
  EXPECT_TRUE(engine().find("AdNetworks")->survives_scene_loads());
}

}  // namespace
