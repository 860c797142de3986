/*
 * Tests the orbiting camera in two parts: the angle clamp as a pure function, and the movement
 * inside a small engine with a target, a touch area and the camera. Velocities are set by hand,
 * one frame is run, and the resulting angles, leftover momentum or camera position are compared.
 */
#include "game/frontend/orbit_movement.h"

#include <gtest/gtest.h>

#include "game/frontend/fixed_touch_field.h"
#include "support/engine_fixture.h"

namespace {

using game::OrbitMovement;

// One full turn is taken off or added first, then the range applies: -370 becomes -10 and stays,
// while 95 needs no folding and is held at 80.
TEST(OrbitMovementClampAngle, FoldsOneTurnThenHoldsTheLimits) {
  struct Case {
    float angle, want;
  };
  for (const Case& c : {Case{45.0f, 45.0f}, Case{-30.0f, -20.0f}, Case{95.0f, 80.0f}, Case{-370.0f, -10.0f},
                        Case{370.0f, 10.0f}, Case{-20.0f, -20.0f}, Case{80.0f, 80.0f}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(OrbitMovement::ClampAngle(c.angle, -20.0f, 80.0f), c.want);
  }
}

class OrbitMovementTest : public test_support::EngineFixture {
 protected:
  // Each call replaces the engine, so a reference returned by an earlier call must no longer be
  // used.
  OrbitMovement& orbit_at(double frame_time) {
    engine_ptr = std::make_unique<engine::Engine>(scenes, store, log,
                                                  engine::EngineSettings{.frame_time = frame_time});
    engine::SceneObject& target = engine().create_object("Stand");
    target.transform().set_position({1.0f, 0.0f, 2.0f});
    engine().create_object("TouchArea").add_component<game::FixedTouchField>();
    auto& o = engine().create_object("Camera").add_component<OrbitMovement>();
    o.target = &target;
    engine().run_frame();
    return o;
  }
};

TEST_F(OrbitMovementTest, MomentumStopsAtOnceWhenAFrameLastsHalfASecondOrMore) {
  for (double frame_time : {0.5, 1.0}) {
    SCOPED_TRACE(frame_time);
    OrbitMovement& o = orbit_at(frame_time);
    o.velocityX = 24.0f;
    o.velocityY = -5.0f;
    engine().run_frame();
    // The velocity is added whole, not scaled by the frame time; the vertical one counts with its
    // sign reversed, so -5 turns to 5.
    EXPECT_FLOAT_EQ(o.rotationYAxis, 24.0f);
    EXPECT_FLOAT_EQ(o.rotationXAxis, 5.0f);
    EXPECT_EQ(o.velocityX, 0.0f);
    EXPECT_EQ(o.velocityY, 0.0f);
  }
}

TEST_F(OrbitMovementTest, CameraSitsOnTheOrbitAroundTheTarget) {
  OrbitMovement& o = orbit_at(1.0 / 60.0);
  o.velocityX = 90.0f;  // a quarter turn: the camera looks along +x from the target's left
  engine().run_frame();
  const glm::vec3 p = o.transform().position();
  EXPECT_NEAR(p.x, 1.0f - o.distance, 1e-4f);
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
  EXPECT_NEAR(p.z, 2.0f, 1e-4f);
  EXPECT_NEAR(o.transform().euler_angles().y, 90.0f, 1e-3f);
}

}  // namespace
