#include "engine/transform.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using test_support::EngineFixture;

void expect_near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(TransformMath, EulerAnglesReadBackInZeroTo360) {
  const glm::vec3 cases[] = {{0, 350, 0}, {10, 20, 30}, {350, 90, 0}, {0, 0, 270}, {45, 180, 0}};
  for (const glm::vec3& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    expect_near(engine::euler_from_quat(engine::quat_from_euler(c)), c, 0.01f);
  }
  // -10 degrees of yaw reads back as 350.
  expect_near(engine::euler_from_quat(engine::quat_from_euler({0, -10, 0})), {0, 350, 0}, 0.01f);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, YawTurnsForwardTowardsRight) {
  auto& o = engine().create_object("O");
  o.transform().set_euler_angles({0, 90, 0});
  expect_near(o.transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, ChildrenFollowTheirParent) {
  auto& parent = engine().create_object("P");
  auto& child = engine().create_object("C", &parent);
  child.transform().set_local_position({0, 0, 2});
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});
  expect_near(child.transform().position(), {12, 0, 0});
  child.set_parent(nullptr);  // keeps its world pose
  expect_near(child.transform().position(), {12, 0, 0});
  EXPECT_NEAR(child.transform().euler_angles().y, 90.0f, 0.01f);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  auto& o = engine().create_object("Cam");
  o.transform().set_position({0, 10, -10});
  o.transform().look_at({0, 0, 0});
  expect_near(o.transform().forward(), glm::normalize(glm::vec3(0, -10, 10)));
  EXPECT_NEAR(o.transform().euler_angles().x, 45.0f, 0.01f);
}

}  // namespace
