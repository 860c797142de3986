#pragma once
// A run with the long-lived ad objects: "Boot" builds them (as the start-up flow does), "Screen" is a
// scene whose rewarded offers pay kind 5 (200 coins) through a RewaredAdsEvents, and "Splash" is a
// start-up scene the app-open rule knows. The networks' world starts from its defaults in every test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/engine.h"
#include "game/ads/ads_ids.h"
#include "game/ads/ads_manager.h"
#include "game/ads/reward_manager.h"
#include "game/ads/rewared_ads_events.h"
#include "game/content/ads_content.h"
#include "game/content/content.h"
#include "game/scenes/ads_builder.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_world.h"
#include "support/run_fixture.h"

namespace test_support {

class AdsFixture : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    platform::AdWorld::instance().reset();
    scenes.add("Boot", [this](engine::Engine& e) { game::ads_builder::build(e, content); });
    scenes.add("Screen", [](engine::Engine& e) {
      engine::SceneObject& o = e.create_object("Rewards");
      auto& rewards = o.add_component<game::RewardManager>();
      rewards._ID = 5;
      o.add_component<game::RewaredAdsEvents>().onRewardedAdsDisplayed.add(rewards, "OnEndRewardedAds");
    });
    scenes.add("Splash", [](engine::Engine&) {});
    asset = ads_content.ids();
  }

  void TearDown() override {
    RunFixture::TearDown();
    platform::AdWorld::instance().reset();
  }

  // Starts the run with the ad objects of the start-up flow; `asset` is the run's "Ad ids" unless withheld.
  void boot(bool with_asset = true) {
    if (with_asset) engine().resources().add<game::AdsIDS>(game::AdsIDS::databaseName, asset);
    engine().load_scene_now("Boot");
  }
  // Boots, lets every start-up load answer, and opens "Screen".
  void boot_to_screen() {
    boot();
    run_for(1.5);
    engine().load_scene("Screen");
    engine().run_frame();
  }

  // Ends the run as a crash would and forgets its registrations; the networks' world stays as set.
  void new_run() {
    RunFixture::new_run();
    captured.clear();
    store.delete_key("Cash");
  }

  void run_for(double seconds) {
    engine().run_frames(static_cast<std::uint64_t>(std::lround(seconds * 60.0)));
  }
  void set(const std::function<void(platform::AdWorldSettings&)>& f) {
    platform::AdWorld::instance().change(f);
  }

  game::AdsManager& ads() { return *game::AdsManager::Instance; }
  platform::AdNetworks& networks() { return platform::AdNetworks::of(engine()); }
  std::size_t shown(platform::AdKind kind) const { return platform::AdWorld::instance().shown(kind); }
  int cash() { return store.get_int("Cash"); }

  std::size_t count(const std::string& text, engine::LogLevel level = engine::LogLevel::info) const {
    std::size_t n = 0;
    for (const auto& e : captured.entries())
      if (e.text == text && e.level == level) ++n;
    return n;
  }
  bool logged(const std::string& text, engine::LogLevel level = engine::LogLevel::info) const {
    return count(text, level) > 0;
  }
  bool logged_prefix(const std::string& prefix) const {
    for (const auto& e : captured.entries())
      if (e.text.starts_with(prefix)) return true;
    return false;
  }

  game::Content content = game::Content::load(RACER_TEST_CONTENT);
  game::AdsContent ads_content = game::AdsContent::load(RACER_TEST_CONTENT);
  game::AdsIDS asset;
};

}  // namespace test_support
