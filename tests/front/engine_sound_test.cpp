// The cars' engines as a player hears them: a hum per car whose pitch climbs with its speed, the
// player's car loudest and opponents fainter the further they are, and all of it under the effects
// source's "Sound" switch and the "Music" gate, standing still while the race is paused.
#include "front/engine_sound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/race/game_manager.h"
#include "platform/vehicle/car_controller.h"
#include "support/script_fixture.h"

namespace {

class EngineSoundTest : public test_support::ScriptFixture {
 protected:
  const platform::CarController* car(const char* name) {
    const engine::SceneObject* o = session().engine().find(name);
    return o ? o->get_component<platform::CarController>() : nullptr;
  }
  float gain(const char* name) { return mixer.gain(sound.voice_of(car(name))); }
  double rate(const char* name) { return mixer.rate(sound.voice_of(car(name))); }

  front::SoundMixer mixer;
  front::EngineSound sound{mixer, 22050};
};

TEST_F(EngineSoundTest, EachCarHumsWithItsSpeedThePlayersLoudestAndOpponentsFadeWithDistance) {
  ASSERT_EQ(run("const raceType Race\nconst currentLevel 1\nconst TotalAi_Cars 4\nlaunch GamePlay\n"
                "until GameManager.isGameStarted = true within 15s\ncall GameManager.StopCar \"Player 1\"\n"
                "frames 1")
                .exit,
            runner::ExitCode::ok);
  sound.update(session().engine());
  EXPECT_EQ(mixer.voice_count(), 5u);
  // On the grid: the player's car in front, the opponent beside it (row 3) louder than those ahead.
  EXPECT_FLOAT_EQ(gain("Player 5"), front::EngineSound::kPlayerGain);
  EXPECT_LT(gain("Player 3"), gain("Player 5"));
  EXPECT_LT(gain("Player 1"), gain("Player 3"));
  EXPECT_GT(gain("Player 1"), 0.0f);
  const float near = gain("Player 1");
  EXPECT_DOUBLE_EQ(rate("Player 5"), 1.0) << "idle at a standstill";

  ASSERT_EQ(run("drive auto 1\nwait 9s").exit, runner::ExitCode::ok);
  sound.update(session().engine());
  EXPECT_GT(rate("Player 5"), 1.5) << "higher as the car speeds up";
  EXPECT_DOUBLE_EQ(rate("Player 1"), 1.0) << "a halted car idles";
  EXPECT_LT(gain("Player 1"), 0.5f * near) << "the halted car, left behind, sounds fainter";

  // The switches: "Sound" mutes the effects source, and with it the engines; "Music" gates them too.
  ASSERT_EQ(run("call SoundManager.Sound").exit, runner::ExitCode::ok);
  sound.update(session().engine());
  EXPECT_EQ(gain("Player 5"), 0.0f);
  ASSERT_EQ(run("call SoundManager.Sound\ncall SoundManager.Music").exit, runner::ExitCode::ok);
  sound.update(session().engine());
  EXPECT_EQ(gain("Player 5"), 0.0f);
  ASSERT_EQ(run("call SoundManager.Music").exit, runner::ExitCode::ok);
  sound.update(session().engine());
  EXPECT_FLOAT_EQ(gain("Player 5"), front::EngineSound::kPlayerGain);

  // Paused, the engines stand still: a mix moves no voice on.
  ASSERT_EQ(run("tap Canvas/GamePlayUI/PauseButton\nframes 1").exit, runner::ExitCode::ok);
  sound.update(session().engine());
  std::int16_t mixed[64];
  mixer.mix(mixed, 64);
  EXPECT_EQ(std::count(std::begin(mixed), std::end(mixed), std::int16_t{0}), 64);

  // The race gone, so are its engines.
  ASSERT_EQ(run("launch Menu\nframes 1").exit, runner::ExitCode::ok);
  sound.update(session().engine());
  EXPECT_EQ(mixer.voice_count(), 0u);
}

}  // namespace
