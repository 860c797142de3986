#include "engine/transform.h"

#include <gtest/gtest.h>

#include "engine/transform_owner.h"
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

// World values are cached once read; every kind of change above an object must still reach it.
TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAbove) {
  struct Case {
    const char* change;
    std::function<void(engine::SceneObject& root, engine::SceneObject& mid)> apply;
    glm::vec3 leaf_position;
  };
  const Case cases[] = {
      {"root moves",
       [](auto& root, auto&) {
         root.transform().set_position({5, 0, 0});
       },
       {5, 0, 2}},
      {"root turns",
       [](auto& root, auto&) {
         root.transform().set_euler_angles({0, 90, 0});
       },
       {2, 0, 0}},
      {"root turns in place",
       [](auto& root, auto&) {
         root.transform().rotate({0, 90, 0});
       },
       {2, 0, 0}},
      {"mid scales",
       [](auto&, auto& mid) {
         mid.transform().set_local_scale({1, 1, 3});
       },
       {0, 0, 4}},
      {"mid moves locally",
       [](auto&, auto& mid) {
         mid.transform().set_local_position({0, 1, 1});
       },
       {0, 1, 2}},
      {"mid is moved away from the root",
       [](auto& root, auto& mid) {
         root.transform().set_position({7, 0, 0});
         mid.set_parent(nullptr, false);
       },
       {0, 0, 2}},
      {"mid is moved under a moved object",
       [](auto& root, auto& mid) {
         auto& other = root.engine().create_object("Other");
         other.transform().set_position({0, 3, 0});
         mid.set_parent(&other, false);
       },
       {0, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    auto& root = engine().create_object("Root");
    auto& mid = engine().create_object("Mid", &root);
    auto& leaf = engine().create_object("Leaf", &mid);
    mid.transform().set_local_position({0, 0, 1});
    leaf.transform().set_local_position({0, 0, 1});
    expect_near(leaf.transform().position(), {0, 0, 2});  // read, so the chain is cached
    c.apply(root, mid);
    expect_near(leaf.transform().position(), c.leaf_position);
    expect_near(leaf.transform().transform_point({0, 0, 0}), c.leaf_position);
  }
}

TEST_F(TransformTest, OwnerOfAFreedObjectsTransformIsNothing) {
  auto& o = engine().create_object("Gone");
  const engine::Transform* t = &o.transform();
  EXPECT_EQ(&t->game_object(), &o);
  EXPECT_EQ(engine::owner_of(engine(), t), &o);
  engine().destroy(o);
  engine().run_frame();  // freed at the end of the frame
  EXPECT_EQ(engine::owner_of(engine(), t), nullptr);
  EXPECT_EQ(engine::owner_of(engine(), nullptr), nullptr);
}

}  // namespace
