/*
 * Runs small scene behaviours (cameras, movers, texture offsets, timed texts, popups and video
 * speed) inside a real engine and checks the state they leave behind. A test builds scene objects,
 * attaches a behaviour, sets its inputs, steps whole frames and then reads transforms, materials,
 * visibility or playback speed. The fixture owns the engine and its fixed frame time, so expected
 * values can be worked out by hand as rate times frame time. Fields a test leaves unset are
 * checked at their defaults.
 */
#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/renderer.h"
#include "engine/video_player.h"
#include "game/race/_3d_text.h"
#include "game/race/camera_follow.h"
#include "game/race/disable_script.h"
#include "game/race/material_offset_animation.h"
#include "game/race/movement.h"
#include "game/race/player.h"
#include "game/race/rotate_character_by_touch.h"
#include "game/race/video_player_controller.h"
#include "support/engine_fixture.h"

namespace {

// Looked up in the captured log, so the wording has to match what the component writes.
constexpr const char* kMaterialError =
    "Material or renderer not found. Please assign the correct material or adjust the material index.";

// Quarter-second frames keep every clock value exact, so window edges can be tested on the frame.
class SceneBehavioursTest : public test_support::EngineFixture {
 protected:
  void SetUp() override { use_frame_time(0.25); }
  // Replaces the whole engine, so call it before creating objects: references into the previous
  // engine do not survive the swap.
  void use_frame_time(double seconds) {
    engine_ptr =
        std::make_unique<engine::Engine>(scenes, store, log, engine::EngineSettings{.frame_time = seconds});
  }
  // Steps whole frames until the clock reaches the given time, and does nothing if it is already
  // there. The 1e-9 slack stops a clock that rounding left a hair short from earning one extra
  // frame.
  void run_until(double time) {
    while (engine().time().time() < time - 1e-9) engine().run_frame();
  }
  engine::SceneObject& object(const char* name) { return engine().create_object(name); }
};

TEST_F(SceneBehavioursTest, FollowCameraTurnsTheShortWayTowardsItsTarget) {
  engine::SceneObject& car = object("Car");
  car.transform().set_euler_angles({0.0f, 350.0f, 0.0f});
  auto& follow = object("Camera").add_component<game::CameraFollow>();
  follow.target = &car.transform();

  engine().run_frame();
  // delta -10 degrees eased by clamp01(3 * 0.25) = 0.75; the long way would give +262.5.
  const engine::Transform& cam = follow.transform();
  EXPECT_NEAR(cam.euler_angles().y, 360.0f - 7.5f, 1e-3f);
  EXPECT_NEAR(cam.position().y, 5.0f * 0.5f, 1e-4f);  // height eased by clamp01(2 * 0.25)
  // The car sits at the origin, so the camera's position with its height dropped gives the
  // horizontal following distance.
  const glm::vec3 flat(cam.position().x, 0.0f, cam.position().z);
  EXPECT_NEAR(glm::length(flat), 10.0f, 1e-3f);
  EXPECT_GT(glm::dot(glm::normalize(-cam.position()), cam.forward()), 0.9999f);  // looks at the car
}

// The pose differs from the default, so a camera that reset itself or eased towards the origin
// would be noticed.
TEST_F(SceneBehavioursTest, FollowCameraWithoutTargetStaysPut) {
  auto& follow = object("Camera").add_component<game::CameraFollow>();
  follow.transform().set_position({1.0f, 2.0f, 3.0f});
  follow.transform().set_euler_angles({0.0f, 40.0f, 0.0f});
  engine().run_frames(3);
  EXPECT_EQ(follow.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_NEAR(follow.transform().euler_angles().y, 40.0f, 1e-4f);
}

// Both objects are yawed by 90 degrees, which separates own axes from world axes: the driver has
// to end up on x, the drifter on z.
TEST_F(SceneBehavioursTest, TestDriverMovesAlongItsOwnAxesAndMotionIsInWorldSpace) {
  engine::SceneObject& driven = object("Driven");
  driven.transform().set_euler_angles({0.0f, 90.0f, 0.0f});  // own forward is world +x
  driven.add_component<game::Player>();
  engine::SceneObject& drifting = object("Drifting");
  drifting.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
  drifting.add_component<game::Movement>().movementVector = {0.0f, 0.0f, 4.0f};
  engine().input().set_axis("Vertical", 1.0f);
  engine().input().set_axis("Horizontal", -1.0f);

  engine().run_frame();
  const glm::vec3 p = driven.transform().position();
  EXPECT_NEAR(p.x, 20.0f * 0.25f, 1e-4f);
  // Zero z also fixes the order within the frame: the move uses the yaw from before the turn.
  // Turning to 82.5 degrees first would give z of about 5 * cos(82.5) = 0.65.
  EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  EXPECT_NEAR(driven.transform().euler_angles().y, 90.0f - 30.0f * 0.25f, 1e-3f);
  EXPECT_NEAR(drifting.transform().position().z, 1.0f, 1e-5f);
  EXPECT_NEAR(drifting.transform().position().x, 0.0f, 1e-5f);
}

TEST_F(SceneBehavioursTest, SwipeTurnsAboutTheWorldVertical) {
  engine::SceneObject& model = object("Model");
  model.transform().set_euler_angles({20.0f, 0.0f, 0.0f});  // tilted: a turn about its own up would differ
  auto& turner = model.add_component<game::Rotate_CharacterByTouch>();
  const glm::quat before = model.transform().rotation();

  // A resting finger carries a delta here too, so this shows that the phase decides and not the
  // delta alone.
  engine().input().set_touches({{.delta_position = {30.0f, 0.0f}, .phase = engine::TouchPhase::stationary}});
  engine().run_frame();
  EXPECT_EQ(model.transform().rotation(), before);

  engine().input().set_touches({{.delta_position = {30.0f, 5.0f}, .phase = engine::TouchPhase::moved}});
  engine().run_frame();
  // Multiplying on the left applies the turn about the world axis, after the model's own tilt. The
  // vertical part of the swipe, 5, has no effect.
  const glm::quat expected = engine::quat_from_euler({0.0f, -30.0f, 0.0f}) * before;
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  EXPECT_GT(std::abs(glm::dot(model.transform().rotation(), expected)), 0.99999f);
  EXPECT_NEAR(engine::euler_from_quat(turner.rotationY).y, 330.0f, 1e-3f);

  engine().input().set_touches({});
  engine().run_frame();
  EXPECT_GT(std::abs(glm::dot(model.transform().rotation(), expected)), 0.99999f);
}

TEST_F(SceneBehavioursTest, OffsetSlidesAlongASawtooth) {
  engine::SceneObject& road = object("Road");
  // Four materials, because the animation's index is left at its default and the test expects the
  // last one, index 3, to move.
  auto& renderer = road.add_component<engine::Renderer>(std::vector<engine::Material>(4));
  road.add_component<game::MaterialOffsetAnimation>();
  engine::SceneObject& sign = object("Sign");
  engine::Material shared{.name = "Sign"};
  auto& vertical = sign.add_component<game::MaterialOffsetAnimation>();
  // This object has no renderer; the material handed over directly is enough.
  vertical.materialToAnimate = &shared;
  vertical.switchToY = true;

  engine().run_frame();  // first frame: the cycle starts
  const glm::vec2& offset = renderer.materials[3].main_texture_offset;
  struct Sample {
    double elapsed;
    float expected;
  };
  // The samples fit a ramp of 0.02 per second starting at 0.02: 0.04 after 1 s and 0.06 after 2 s.
  // The peak still stands at 2.25, and 2.5 reads 0.02 + 0.02 * 0.25 = 0.025, a quarter second into
  // the next ramp.
  for (const Sample s : {Sample{1.0, 0.04f}, Sample{2.0, 0.06f}, Sample{2.25, 0.06f}, Sample{2.5, 0.025f}}) {
    SCOPED_TRACE(s.elapsed);
    // The added 0.25 is the first frame, at which the cycle starts.
    run_until(0.25 + s.elapsed);
    EXPECT_NEAR(offset.x, s.expected, 1e-6f);
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_NEAR(shared.main_texture_offset.y, s.expected, 1e-6f);
    EXPECT_EQ(shared.main_texture_offset.x, 0.0f);
  }
  EXPECT_EQ(renderer.materials[0].main_texture_offset, glm::vec2(0.0f));  // only the chosen material moves
  EXPECT_FALSE(captured.contains(kMaterialError));
}

TEST_F(SceneBehavioursTest, OffsetAnimationWithoutItsMaterialLogsAndStops) {
  // With three materials, 3 is one past the end and -1 lies below the start.
  for (int index : {3, -1}) {
    SCOPED_TRACE(index);
    // Without this, the message from the previous round would satisfy the check.
    captured.clear();
    engine::SceneObject& road = object("Road");
    auto& renderer = road.add_component<engine::Renderer>(std::vector<engine::Material>(3));
    auto& anim = road.add_component<game::MaterialOffsetAnimation>();
    anim.materialIndex = index;
    engine().run_frames(2);
    EXPECT_TRUE(captured.contains(kMaterialError));
    EXPECT_FALSE(anim.enabled());
    for (const engine::Material& m : renderer.materials) EXPECT_EQ(m.main_texture_offset, glm::vec2(0.0f));
  }
  captured.clear();
  object("Bare").add_component<game::MaterialOffsetAnimation>();
  engine().run_frame();
  EXPECT_TRUE(captured.contains(kMaterialError));
}

TEST_F(SceneBehavioursTest, TimedTextsShowInTheirWindows) {
  engine::SceneObject* texts[3] = {&object("Text1"), &object("Text2"), &object("Text3")};
  for (engine::SceneObject* t : texts) t->set_active(false);
  auto& seq = object("Texts").add_component<game::_3DText>();
  seq.waitTime1 = 1.0f;
  seq.waitTime2 = 2.0f;
  seq.waitTime3 = 3.0f;
  seq.text1 = texts[0];
  seq.text2 = texts[1];
  seq.text3 = texts[2];

  engine().run_frame();  // the sequence starts on the first frame
  const double t0 = engine().time().time();
  struct Window {
    double elapsed;
    int shown;  // index of the visible text, -1: none
  };
  // The waits add up: the first text shows from 1, the second from 1 + 2 = 3, the third from 3 + 3
  // = 6. Samples sit on each of these edges and one frame before it.
  for (const Window w : {Window{0.75, -1}, Window{1.0, 0}, Window{2.75, 0}, Window{3.0, 1}, Window{5.75, 1},
                         Window{6.0, 2}, Window{11.5, 2}, Window{11.75, -1}}) {
    SCOPED_TRACE(w.elapsed);
    run_until(t0 + w.elapsed);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i]->active_self(), i == w.shown) << "text" << i + 1;
  }
}

TEST_F(SceneBehavioursTest, SelfHidingObjectWaitsForItsAnimation) {
  use_frame_time(0.05);
  engine::SceneObject& bare = object("Bare");
  // Switched off before the component is added, so that the later set_active(true) is what enables
  // it.
  bare.set_active(false);
  bare.add_component<game::DisableScript>();
  bare.set_active(true);
  EXPECT_FALSE(bare.active_self());  // nothing playing: hidden inside the enable itself

  engine::SceneObject& popup = object("Popup");
  popup.set_active(false);
  popup.add_component<engine::Animation>().add_clip("pop", 1.0);
  popup.add_component<game::DisableScript>();
  for (int round = 0; round < 2; ++round) {  // each enable starts the check anew
    SCOPED_TRACE(round);
    engine().run_frame();
    popup.set_active(true);
    const double shown_at = engine().time().time();
    run_until(shown_at + 0.95);
    EXPECT_TRUE(popup.active_self());
    while (popup.active_self() && engine().time().time() < shown_at + 2.0) engine().run_frame();
    EXPECT_FALSE(popup.active_self());
    // The one-second clip gets a margin of two 0.05 s frames for the check to notice its end.
    EXPECT_LE(engine().time().time() - shown_at, 1.1 + 1e-6);
  }
}

TEST_F(SceneBehavioursTest, VideoSpeedFollowsThePause) {
  engine::SceneObject& screen = object("Video");
  auto& video = screen.add_component<engine::VideoPlayer>();
  video.length = 100.0;
  screen.add_component<game::VideoPlayerController>();
  engine::Time& time = engine().time();

  // The test uses 0.5 as a marker: the controller is expected to write 1 or 0, so a surviving 0.5
  // means it left the speed alone.
  video.playback_speed = 0.5f;
  engine().run_frame();
  EXPECT_EQ(video.playback_speed, 1.0f);  // running game: normal speed

  time.set_time_scale(0.0);
  video.playback_speed = 0.5f;
  engine().run_frame();
  EXPECT_EQ(video.playback_speed, 0.5f);  // paused game, playing video: left alone

  video.pause();
  engine().run_frame();
  EXPECT_EQ(video.playback_speed, 0.0f);  // paused game, stopped video: held

  time.set_time_scale(1.0);
  engine().run_frame();
  // The video is still paused here; the running clock alone brings the speed back to 1.
  EXPECT_EQ(video.playback_speed, 1.0f);
}

// An assigned player wins over the one on the controller's own object. Both are paused under a
// stopped clock, so whichever one is driven drops to 0, and the other keeps its speed of 1.
TEST_F(SceneBehavioursTest, VideoControllerUsesTheVideoItIsGiven) {
  auto& elsewhere = object("Screen").add_component<engine::VideoPlayer>();
  engine::SceneObject& holder = object("Holder");
  auto& own = holder.add_component<engine::VideoPlayer>();
  holder.add_component<game::VideoPlayerController>().videoPlayer = &elsewhere;
  elsewhere.pause();
  own.pause();
  engine().time().set_time_scale(0.0);
  engine().run_frame();
  EXPECT_EQ(elsewhere.playback_speed, 0.0f);
  EXPECT_EQ(own.playback_speed, 1.0f);
}

}  // namespace
