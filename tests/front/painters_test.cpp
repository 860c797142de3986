// What a person sees must agree with what the game did: the prize under the wheel's flap is the one
// paid, and a full-screen ad's card is up exactly while the ad is being shown.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "front/canvas_geometry.h"
#include "front/canvas_mapping.h"
#include "front/screenshot.h"
#include "front/shapes.h"
#include "front/sprite_atlas.h"
#include "game/race/game_manager.h"
#include "game/rewards/spin_wheel_manager.h"
#include "support/script_fixture.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

SDL_Color pixel(const front::Picture& p, glm::vec2 at) {
  const auto x = static_cast<std::size_t>(std::lround(at.x)), y = static_cast<std::size_t>(std::lround(at.y));
  const std::size_t i = (y * static_cast<std::size_t>(p.width) + x) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], 255};
}

bool near(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

class PaintersTest : public test_support::ScriptFixture {};

TEST_F(PaintersTest, TheSliceUnderTheFlapIsThePrizeTheWheelPays) {
  // Two draws that stop on different slices.
  for (const char* draw : {"939", "17"}) {
    SCOPED_TRACE(draw);
    const std::string script =
        std::string("launch Menu\nframes 1\ntap Avatar.ContinueBtn\nframes 1\nset random.next ") + draw +
        "\ntap spintimer.spinButton\nuntil SpinWheelManager.IsWheelSpinning = false within 30s";
    ASSERT_EQ(run(script).exit, runner::ExitCode::ok);
    engine::Engine& e = session().engine();
    const game::SpinWheelManager* wheel = game::SpinWheelManager::instance;
    ASSERT_TRUE(wheel && wheel->wheel);
    const front::CanvasMapping mapping(e.screen(), kWidth, kHeight);
    glm::vec2 quad[4];
    ASSERT_TRUE(front::window_quad(*wheel->wheel, mapping, quad));
    const glm::vec2 centre = (quad[0] + quad[2]) * 0.5f;
    const float r = std::min(glm::length(quad[3] - quad[0]), glm::length(quad[1] - quad[0])) * 0.5f * 0.92f;
    // Just under the flap, a little beside the slice's middle line where its picture and text stand.
    const float a = 8.0f * std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 under_flap = centre + glm::vec2(std::sin(a), -std::cos(a)) * (r * 0.9f);
    const front::Picture picture = front::render_offscreen(e, kWidth, kHeight);
    const auto& prize = wheel->items.at(static_cast<std::size_t>(wheel->selectedItem));
    EXPECT_TRUE(near(pixel(picture, under_flap), front::to_sdl(prize.color), 8))
        << "slice " << wheel->selectedItem << " (" << prize.text << ") is not under the flap";
    TearDown();
  }
}

TEST_F(PaintersTest, AFullScreenAdShowsAsACardFromItsShowForThreeSeconds) {
  ASSERT_EQ(run("launch AdsInitialization\nframes 1\nwait 1500ms\nload Menu\nframes 2").exit,
            runner::ExitCode::ok);
  engine::Engine& e = session().engine();
  // The card's yellow header band stands across the middle of the screen.
  const glm::vec2 header(kWidth * 0.5f - 150.0f, kHeight * 0.2f + 10.0f);
  const SDL_Color yellow{255, 193, 7, 255};
  EXPECT_FALSE(near(pixel(front::render_offscreen(e, kWidth, kHeight), header), yellow, 4))
      << "a card before any ad";
  ASSERT_EQ(run("mark\ncall AdsManager.ShowInterstialAds\nframes 12\nexpect ads interstitial = 1").exit,
            runner::ExitCode::ok);
  EXPECT_TRUE(near(pixel(front::render_offscreen(e, kWidth, kHeight), header), yellow, 4))
      << "no card at the show";
  ASSERT_EQ(run("wait 2900ms").exit, runner::ExitCode::ok);
  EXPECT_TRUE(near(pixel(front::render_offscreen(e, kWidth, kHeight), header), yellow, 4))
      << "the card went early";
  ASSERT_EQ(run("wait 200ms").exit, runner::ExitCode::ok);
  EXPECT_FALSE(near(pixel(front::render_offscreen(e, kWidth, kHeight), header), yellow, 4))
      << "the card stayed";
}

TEST_F(PaintersTest, AHaltedCarIsStillDrawnAndThePausePanelCoversTheMinimap) {
  ASSERT_EQ(run("const raceType Race\nconst currentLevel 1\nconst TotalAi_Cars 4\nlaunch GamePlay\n"
                "until GameManager.isGameStarted = true within 15s\ncall GameManager.StopCar \"Player 4\"\n"
                "frames 30")
                .exit,
            runner::ExitCode::ok);
  engine::Engine& e = session().engine();
  const game::GameManager* gm = game::GameManager::instance;
  ASSERT_TRUE(gm && gm->_miniMap);
  const front::CanvasMapping mapping(e.screen(), kWidth, kHeight);
  glm::vec2 quad[4];
  ASSERT_TRUE(front::window_quad(*gm->_miniMap, mapping, quad));
  const front::Picture racing = front::render_offscreen(e, kWidth, kHeight);

  // The halted car's colour fills a car's worth of the road below the minimap (whose icons share it).
  const float below_map = std::max({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
  const SDL_Color paint = front::SpriteAtlas::colour_of("Player 4");
  int painted = 0;
  for (int y = static_cast<int>(below_map) + 1; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      painted += near(pixel(racing, {static_cast<float>(x), static_cast<float>(y)}), paint, 12) ? 1 : 0;
  EXPECT_GT(painted, 150) << "the halted car is not drawn";

  // The map's middle holds the player's icon; the pause panel's dimmed backdrop lies over it.
  const glm::vec2 middle = (quad[0] + quad[2]) * 0.5f;
  const SDL_Color before = pixel(racing, middle);
  ASSERT_EQ(run("tap Canvas/GamePlayUI/PauseButton\nframes 1").exit, runner::ExitCode::ok);
  const SDL_Color after = pixel(front::render_offscreen(e, kWidth, kHeight), middle);
  EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) * 3 / 4)
      << "the map is drawn over the panel";
}

}  // namespace
