/*
 * Checks the playback state of audio, animation, video and particle components, and how a camera
 * maps world points to pixels. No sound or picture is examined: tests start a component, step
 * whole frames and read back its time, flags and counters. Audio and video advance by real time,
 * animation by scaled game time, so several tests freeze or slow the game clock to tell the two
 * apart. The camera tests compare with positions worked out by hand, or with a new camera given
 * the same pose and settings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/animation.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/particle_system.h"
#include "engine/render_texture.h"
#include "engine/video_player.h"
#include "support/engine_fixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;

namespace {

class MediaTest : public test_support::EngineFixture {
 protected:
  // Lengths are in seconds: 60 frames for the music and 15 for the horn. Sources keep pointers to
  // these clips, so the clips belong to the fixture and not to a single call.
  const AudioClip music{"music", 1.0};
  const AudioClip horn{"horn", 0.25};

  AudioSource& source(const AudioClip* clip = nullptr) {
    auto& s = engine().create_object("Speaker").add_component<AudioSource>();
    // Switched off so that a later enable starts nothing by itself and a test counts only the
    // plays it asks for.
    s.play_on_awake = false;
    s.clip = clip;
    return s;
  }
  // Frames are 1/60 s: a whole number of seconds lands on a frame edge, so tests step a frame to either side.
  void run_seconds(double s) { engine().run_frames(static_cast<std::uint64_t>(std::lround(s * 60.0))); }
};

TEST_F(MediaTest, AudioRunsOnRealTimeEvenWhenGameTimeIsFrozen) {
  engine().time().set_time_scale(0.0);
  AudioSource& s = source(&music);
  s.play();
  engine().run_frames(59);
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.time(), 59.0 / 60.0, 1e-6);
  // 61 frames in all, just past the clip's 60; the end also puts the time back to 0.
  engine().run_frames(2);
  EXPECT_FALSE(s.is_playing());
  EXPECT_EQ(s.time(), 0.0);

  s.loop = true;
  s.play();
  // Three whole rounds of the one-second clip and half of a fourth leave the time at 0.5.
  run_seconds(3.5);
  EXPECT_TRUE(s.is_playing());
  EXPECT_NEAR(s.time(), 0.5, 1e-6);
}

TEST_F(MediaTest, AudioPlayReplacesAndStopClearsWhatWasStarted) {
  AudioSource& s = source(&music);
  s.mute = true;  // silent, but playing all the same
  s.play();
  run_seconds(0.5);
  s.clip = &horn;
  s.play();  // the horn from its start, not the music's remaining half second
  // The horn lasts 15 frames: after 14 it still plays, after 16 it has ended. The music would have
  // had 30 left.
  engine().run_frames(14);
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(s.last_started(), &horn);
  engine().run_frames(2);
  EXPECT_FALSE(s.is_playing());

  s.play_one_shot(&music);
  EXPECT_EQ(s.clip, &horn);  // a one-shot plays on top
  EXPECT_EQ(s.last_started(), &music);
  // Two calls of `play` and one one-shot; adding the source without a clip counted nothing.
  EXPECT_EQ(s.plays(), 3u);
  s.stop();
  // `stop` forgets what was started but leaves the assigned clip, and the reflected fields must
  // tell the same story.
  EXPECT_EQ(s.last_started(), nullptr);
  EXPECT_EQ(s.class_info().find_field("last_started")->get(s).to_display(), "none");
  EXPECT_EQ(s.class_info().find_field("clip")->get(s).to_display(), "\"horn\"");
}

TEST_F(MediaTest, AudioPlaysOnEnableAndNotWhileDisabled) {
  SceneObject& speaker = engine().create_object("Speaker");
  // Made inactive before the source is added, so that adding it does not yet enable it.
  speaker.set_active(false);
  auto& s = speaker.add_component<AudioSource>();
  s.clip = &music;  // play_on_awake is on by default
  s.play();
  EXPECT_FALSE(s.is_playing());
  speaker.set_active(true);
  EXPECT_TRUE(s.is_playing());
  // The refused `play` above was not counted; the one start comes from the object becoming active.
  EXPECT_EQ(s.plays(), 1u);
  s.set_enabled(false);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(MediaTest, AnimationRunsOnScaledGameTime) {
  auto& anim = engine().create_object("Flag").add_component<engine::Animation>();
  anim.add_clip("wave", 1.0);
  anim.add_clip("drop", 0.5);
  EXPECT_FALSE(anim.is_playing());  // added after enable: nothing to play then

  // Without a name, `play` picks the clip added first.
  ASSERT_TRUE(anim.play());
  EXPECT_TRUE(anim.is_playing("wave"));
  engine().time().set_time_scale(0.0);
  run_seconds(5.0);
  EXPECT_TRUE(anim.is_playing());
  EXPECT_EQ(anim.time(), 0.0);

  engine().time().set_time_scale(0.5);
  // At half speed the one-second clip needs 120 frames: 119 bring it to about 0.992 s, two more
  // take it past the end.
  engine().run_frames(119);
  EXPECT_TRUE(anim.is_playing());
  engine().run_frames(2);
  EXPECT_FALSE(anim.is_playing());

  // An unknown name is refused and leaves the current clip as it was, even though that one has
  // ended.
  EXPECT_FALSE(anim.play("missing"));
  EXPECT_EQ(anim.current_clip(), "wave");
}

TEST_F(MediaTest, VideoFollowsPlaybackSpeedAndStopsAtItsEnd) {
  auto& video = engine().create_object("Intro").add_component<engine::VideoPlayer>();
  video.clip = "intro";
  video.length = 3.0;
  video.playback_speed = 2.0f;
  int ends = 0;
  video.add_loop_point_listener([&](engine::VideoPlayer&) { ++ends; });
  // Playback began when the component was added, before its clip and length were set.
  ASSERT_TRUE(video.is_playing());  // play_on_awake

  engine().time().set_time_scale(0.0);  // video keeps real time
  run_seconds(1.0);
  // Sixty frames at double speed make 2 s of video.
  EXPECT_NEAR(video.time(), 2.0, 1e-6);
  video.pause();
  run_seconds(1.0);
  EXPECT_NEAR(video.time(), 2.0, 1e-6);
  video.play();
  // Another second would lead to 4.0; the time is held at the length of 3.0 and the listener hears
  // of one end.
  run_seconds(1.0);
  EXPECT_FALSE(video.is_playing());
  EXPECT_EQ(video.time(), 3.0);
  EXPECT_EQ(ends, 1);

  video.is_looping = true;
  video.play();  // an ended video starts over
  // Two seconds at double speed are 4 s of video: one pass of 3 s, which calls the listener again,
  // and 1 s of the next.
  run_seconds(2.0);
  EXPECT_TRUE(video.is_playing());
  EXPECT_NEAR(video.time(), 1.0, 1e-6);
  EXPECT_EQ(ends, 2);
}

TEST_F(MediaTest, ParticleSystemCountsPlays) {
  auto& fx = engine().create_object("Sparks").add_component<engine::ParticleSystem>();
  EXPECT_TRUE(fx.is_playing());
  fx.stop();
  fx.play();
  fx.game_object().set_active(false);
  EXPECT_FALSE(fx.is_playing());
  // One play from being added and one from the explicit call; `stop` and the deactivation do not
  // change the count.
  EXPECT_EQ(fx.plays(), 2u);
}

TEST_F(MediaTest, CameraMapsWorldPointsToScreenPixels) {
  engine().screen().set_size(800, 400);
  SceneObject& rig = engine().create_object("Camera");
  rig.transform().set_position({10.0f, 2.0f, -5.0f});
  rig.transform().look_at({10.0f, 2.0f, 100.0f});
  auto& cam = rig.add_component<engine::Camera>();

  // Times the depth, this is half the visible height: about 11.5 at depth 20. The screen is twice
  // as wide as high, so half the width is 2 * t * depth.
  const float t = std::tan(glm::radians(30.0f));  // half of the default 60 degree view
  struct Case {
    bool ortho;
    glm::vec3 world;
    glm::vec3 screen;
  };
  // The camera stands at (10, 2, -5) looking along +z, so a point's depth is its z plus 5. Screen
  // y grows upwards: 0 is the bottom edge and 400 the top. In the orthographic cases half the
  // height is 5 and half the width 10, whatever the depth.
  const Case cases[] = {
      {false, {10.0f, 2.0f, 15.0f}, {400.0f, 200.0f, 20.0f}},                  // straight ahead: centre
      {false, {10.0f, 2.0f + t * 20.0f, 15.0f}, {400.0f, 400.0f, 20.0f}},      // top edge
      {false, {10.0f - 2.0f * t * 10.0f, 2.0f, 5.0f}, {0.0f, 200.0f, 10.0f}},  // left edge, aspect 2
      {false, {10.0f, 2.0f, -15.0f}, {400.0f, 200.0f, -10.0f}},                // behind: negative depth
      {true, {10.0f, 2.0f, 995.0f}, {400.0f, 200.0f, 1000.0f}},                // centre at any depth
      {true, {10.0f, 7.0f, 0.0f}, {400.0f, 400.0f, 5.0f}},                     // size 5 is half the height
      {true, {20.0f, -3.0f, 0.0f}, {800.0f, 0.0f, 5.0f}},                      // bottom right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.ortho ? "orthographic " : "perspective ") << c.world.x << ","
                                      << c.world.y << "," << c.world.z);
    cam.orthographic = c.ortho;
    const glm::vec3 p = cam.world_to_screen_point(c.world);
    EXPECT_NEAR(p.x, c.screen.x, 1e-2);
    EXPECT_NEAR(p.y, c.screen.y, 1e-2);
    EXPECT_NEAR(p.z, c.screen.z, 1e-3);
  }

  // Turned to face +x, the camera's right is world -z.
  cam.orthographic = false;
  rig.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
  // Depth is now measured along x, 20 - 10 = 10, and the offset of 2 * t * 10 towards -z reaches
  // the right edge.
  const glm::vec3 p = cam.world_to_screen_point({20.0f, 2.0f, -5.0f - 2.0f * t * 10.0f});
  EXPECT_NEAR(p.x, 800.0f, 1e-2);
  EXPECT_NEAR(p.z, 10.0f, 1e-3);
}

// What an orthographic camera works out once must follow every change of what it depends on: its pose
// (or its parent's), its size and its picture. After each change it maps like a camera made afresh.
TEST_F(MediaTest, OrthographicCameraFollowsEveryChangeOfWhatItMapsWith) {
  engine().screen().set_size(800, 400);
  SceneObject& rig = engine().create_object("Rig");
  SceneObject& held = engine().create_object("Camera", &rig);
  held.transform().set_euler_angles({90.0f, 0.0f, 0.0f});
  auto& cam = held.add_component<engine::Camera>();
  cam.orthographic = true;
  engine::RenderTexture texture(300, 200, 24);
  const glm::vec3 point{3.0f, -1.0f, 4.0f};
  // Takes the world pose without the parent, so the new camera has nothing worked out earlier and
  // must reach the same result by itself.
  const auto fresh = [&] {
    SceneObject& o = engine().create_object("Fresh");
    o.transform().set_position(held.transform().position());
    o.transform().set_rotation(held.transform().rotation());
    auto& c = o.add_component<engine::Camera>();
    c.orthographic = true;
    c.orthographic_size = cam.orthographic_size;
    c.target_texture = cam.target_texture;
    const glm::vec3 p = c.world_to_screen_point(point);
    engine().destroy(o);
    return p;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up: each is applied on top of those before it, and `fresh` reads the state as
  // it then stands.
  const Change changes[] = {
      {"moved",
       [&] {
         held.transform().set_position({1.0f, 5.0f, 2.0f});
       }},
      {"turned",
       [&] {
         held.transform().set_euler_angles({90.0f, 40.0f, 0.0f});
       }},
      {"its parent moved",
       [&] {
         rig.transform().set_position({-7.0f, 0.0f, 3.0f});
       }},
      {"its parent turned",
       [&] {
         rig.transform().set_euler_angles({0.0f, -25.0f, 0.0f});
       }},
      {"resized", [&] { cam.orthographic_size = 12.0f; }},
      {"drawn into a texture", [&] { cam.target_texture = &texture; }},
      {"its texture resized", [&] { texture = engine::RenderTexture(320, 180, 24); }},
      {"back to a resized screen",
       [&] {
         cam.target_texture = nullptr;
         engine().screen().set_size(400, 900);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // The result is dropped on purpose; without this call the camera might have nothing stale to
    // hold on to.
    cam.world_to_screen_point(point);  // worked out before the change
    c.apply();
    const glm::vec3 got = cam.world_to_screen_point(point);
    const glm::vec3 want = fresh();
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    // Viewport coordinates are fractions of the picture, so times its pixel size they must give
    // the screen point. This also checks that the size follows the texture or the screen in use.
    const glm::vec3 v = cam.world_to_viewport_point(point);
    EXPECT_NEAR(v.x * static_cast<float>(cam.pixel_width()), want.x, 1e-3f);
    EXPECT_NEAR(v.y * static_cast<float>(cam.pixel_height()), want.y, 1e-3f);
  }
}

}  // namespace
