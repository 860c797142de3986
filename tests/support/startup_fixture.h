#pragma once
// The game's own build list with its content, and the start-up chain's outside services back to a
// fresh process around every test.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "game/ads/services_initializer.h"
#include "game/scenes/scene_catalog.h"
#include "platform/consent/consent_library.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/services_app.h"
#include "support/run_fixture.h"
#include "support/shipped_content.h"

namespace test_support {

class StartupFixture : public RunFixture {
 protected:
  static const game::Content& content() { return shipped_content(); }

  void SetUp() override {
    RunFixture::SetUp();
    reset_outside_world();
    game::scene_catalog::register_scenes(scenes, content());
  }
  void TearDown() override {
    RunFixture::TearDown();
    reset_outside_world();
  }
  // The simulated services outlive runs as the outside world does; each test starts them afresh.
  static void reset_outside_world() {
    platform::ServicesApp::instance().reset();
    platform::ConsentLibrary::instance().reset();
    platform::RemoteConfigService::instance().reset();
    platform::AnalyticsService::instance().clear();
  }

  // A new run that opens `scene` (creation hooks run; its first frame is the next one).
  void launch(const std::string& scene) {
    new_run();
    captured.clear();
    engine().load_scene_now(scene);
  }
  // Frames until `scene` is the active one; the real time of the frame that loaded it, or nullopt when
  // it has not loaded within `seconds`.
  std::optional<double> run_until_scene(const std::string& scene, double seconds) {
    const auto frames = static_cast<std::uint64_t>(seconds * 60.0 + 0.5);
    for (std::uint64_t i = 0; i < frames; ++i) {
      engine().run_frame();
      if (engine().active_scene_name() == scene) return engine().time().unscaled_time();
    }
    return std::nullopt;
  }
  void run_seconds(double s) { engine().run_frames(static_cast<std::uint64_t>(s * 60.0 + 0.5)); }
  // The real time at which the line was written, or nullopt.
  std::optional<double> logged(const std::string& text,
                               engine::LogLevel level = engine::LogLevel::info) const {
    for (const auto& e : captured.entries())
      if (e.text == text && e.level == level) return e.time;
    return std::nullopt;
  }
  bool event_sent(const std::string& name) const {
    for (const auto& e : platform::AnalyticsService::instance().events())
      if (e.name == name) return true;
    return false;
  }

  static constexpr double kFrame = 1.0 / 60.0;
};

}  // namespace test_support
