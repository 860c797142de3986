#pragma once
// A small menu-like scene for the reward panels: a menu controller holding the profile and wheel
// panels (both hidden, as the menu scene has them), a race result panel with the rate-us prompt, and
// the sound player.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/text.h"
#include "game/frontend/avatar.h"
#include "game/frontend/menu.h"
#include "game/rewards/spin_wheel_manager.h"
#include "game/rewards/spintimer.h"
#include "game/scenes/reward_panels_builder.h"
#include "game/scenes/sound_player_builder.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/rate_us_prompt.h"
#include "platform/services/analytics_service.h"
#include "support/run_fixture.h"
#include "support/shipped_content.h"

namespace test_support {

class RewardPanelsFixture : public RunFixture {
 protected:
  static const game::Content& content() { return shipped_content(); }

  void SetUp() override {
    RunFixture::SetUp();
    platform::AnalyticsService::instance().clear();
    scenes.add("Panels", [this](engine::Engine& e) { build(e); });
  }

  // Loads the scene and runs its first frame.
  void launch() {
    engine().load_scene_now("Panels");
    engine().run_frame();
  }
  // The wheel panel alone over the menu: the welcome is over and the panel is opened.
  void open_wheel() {
    store.set_int("Ad", 1);
    launch();
    spinner_panel->set_active(true);
    engine().run_frame();
  }
  void run_seconds(double s) { engine().run_frames(static_cast<std::uint64_t>(s * 60.0 + 0.5)); }
  // Frames until the wheel stops; false when it has not stopped within a minute.
  bool run_until_stopped() {
    for (int i = 0; i < 3600 && wheel->IsWheelSpinning(); ++i) engine().run_frame();
    return !wheel->IsWheelSpinning();
  }
  int warnings() const {
    int n = 0;
    for (const auto& e : captured.entries()) n += e.level == engine::LogLevel::warning;
    return n;
  }

  game::Menu* menu = nullptr;
  engine::SceneObject* avatar_panel = nullptr;
  engine::SceneObject* spinner_panel = nullptr;
  engine::SceneObject* result_panel = nullptr;
  game::Avatar* avatar = nullptr;
  game::spintimer* timer = nullptr;
  game::SpinWheelManager* wheel = nullptr;
  engine::SceneObject* watch = nullptr;
  game::RateUsPrompt* prompt = nullptr;

 private:
  void build(engine::Engine& e) {
    game::sound_player_builder::build(e, content());
    game::UiBuilder ui(e);
    engine::SceneObject& canvas = ui.panel("Canvas", nullptr);
    menu = &e.create_object("MenuController").add_component<game::Menu>();
    avatar_panel = &ui.panel("AvatarPanel", &canvas, false);
    spinner_panel = &ui.panel("SpinerPanel", &canvas, false);
    menu->AvatarPanel = avatar_panel;
    menu->SpinerPanel = spinner_panel;
    menu->nameText = &ui.label("PlayerName", "", canvas);
    menu->CharctImg = &ui.panel("Portrait", &canvas).add_component<engine::Image>();
    menu->flagimage = &ui.panel("Flag", &canvas).add_component<engine::Image>();
    avatar = &game::reward_panels_builder::build_avatar_panel(e, *avatar_panel, content());
    menu->charctersImg = avatar->charctersImg;
    menu->flagimages = avatar->flagsprit;
    const auto parts = game::reward_panels_builder::build_spinner_panel(e, *spinner_panel, content());
    timer = &parts.timer;
    wheel = &parts.wheel;
    watch = &parts.watch_button;
    result_panel = &ui.panel("LevelCompletePanel", &canvas, false);
    prompt = &game::reward_panels_builder::build_rate_us(e, *result_panel, content());
  }
};

}  // namespace test_support
