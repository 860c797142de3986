#include "engine/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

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

bool same_bits(const void* a, const void* b, std::size_t n) {
  return std::memcmp(a, b, n) == 0;
}

// The conversions as plainly written, without their shortcuts for turns about one axis and for zero
// angles; the shortcuts must give exactly these bits, which the races' state hashes depend on.
glm::quat plain_quat(const glm::vec3& d) {
  const glm::vec3 r = d * (std::numbers::pi_v<float> / 180.0f);
  return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}
glm::vec3 plain_euler(const glm::quat& q) {
  const auto wrap = [](float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0.0f) w += 360.0f;
    return w >= 360.0f ? 0.0f : w;
  };
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  const float k = 180.0f / std::numbers::pi_v<float>;
  return {wrap(x * k), wrap(y * k), wrap(z * k)};
}

TEST(TransformMath, ShortcutsGiveThePlainConversionsBits) {
  std::vector<glm::vec3> angles = {{0, 0, 0},       {-0.0f, 0, 0},  {0, -0.0f, 37}, {0, 0, -123.4f},
                                   {0, 91, 0},      {90, 0, 0},     {-90, 10, 0},   {270, 33, 12},
                                   {0, 1e-30f, 0},  {12, 0, -0.0f}, {0, 180, 0},    {0, 0, 360},
                                   {0, -1e-38f, 0}, {0, 1e9f, 0}};
  std::mt19937 random(7);
  std::uniform_real_distribution<float> degrees(-720.0f, 720.0f);
  for (int i = 0; i < 600; ++i) {
    glm::vec3 d(degrees(random), degrees(random), degrees(random));
    // Most rotations turn about one axis or two.
    if (i % 3) d[i % 3] = 0.0f;
    if (i % 2) d[(i + 1) % 3] = 0.0f;
    angles.push_back(d);
  }
  for (const glm::vec3& d : angles) {
    SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
    const glm::quat q = engine::quat_from_euler(d);
    const glm::quat expected = plain_quat(d);
    EXPECT_TRUE(same_bits(&q, &expected, sizeof q));
    const glm::quat yaw = engine::quat_from_yaw(d.y);
    const glm::quat plain_yaw = plain_quat({0.0f, d.y, 0.0f});
    EXPECT_TRUE(same_bits(&yaw, &plain_yaw, sizeof yaw)) << "yaw alone";
    // Read back from the quaternion made, from its negation (the same rotation, other zeros' signs)
    // and from a slightly tilted one.
    for (const glm::quat& from : {q, -q, glm::normalize(q * glm::angleAxis(1e-3f, glm::vec3(1, 0, 0)))}) {
      const glm::vec3 e = engine::euler_from_quat(from);
      const glm::vec3 plain = plain_euler(from);
      EXPECT_TRUE(same_bits(&e, &plain, sizeof e));
      for (int axis = 0; axis < 3; ++axis) {
        const float one = engine::euler_angle_from_quat(from, axis);
        EXPECT_TRUE(same_bits(&one, &plain[axis], sizeof one)) << "axis " << axis;
      }
    }
  }
}

class TransformTest : public EngineFixture {};

// Angles read one at a time or all at once, and angles set again after another kind of change, all
// follow the rotation as it is now.
TEST_F(TransformTest, CachedAnglesFollowEveryRotationChange) {
  auto& o = engine().create_object("O");
  engine::Transform& t = o.transform();
  t.set_local_euler_angles({10, 20, 30});
  const float yaw = t.local_euler_angle(1);
  EXPECT_NEAR(yaw, 20.0f, 0.01f);
  expect_near(t.local_euler_angles(), {10, 20, 30}, 0.01f);
  t.set_local_rotation(engine::quat_from_euler({0, 50, 0}));
  EXPECT_NEAR(t.local_euler_angle(1), 50.0f, 0.01f);
  EXPECT_NEAR(t.local_euler_angle(0), 0.0f, 0.01f);
  t.set_local_euler_angles({10, 20, 30});  // the angles set before, over another rotation
  expect_near(t.local_euler_angles(), {10, 20, 30}, 0.01f);
  auto& child = engine().create_object("C", &o);
  child.transform().set_local_position({0, 0, 1});
  expect_near(child.transform().position(), t.forward());
  t.set_local_euler_angles({0, 90, 0});
  t.set_local_euler_angles({0, 90, 0});  // the same again changes nothing
  expect_near(child.transform().position(), {1, 0, 0});
}

// A value set to what it already is counts as no change for the object or anything below it; any other
// value still reaches them.
TEST_F(TransformTest, SettingTheSameValueAgainChangesNothingBelow) {
  auto& parent = engine().create_object("P");
  auto& child = engine().create_object("C", &parent);
  child.transform().set_local_position({0, 0, 1});
  parent.transform().set_position({3, 0, 0});
  parent.transform().set_local_scale({2, 2, 2});
  expect_near(child.transform().position(), {3, 0, 2});
  const std::uint64_t seen = child.transform().changes();
  parent.transform().set_position({3, 0, 0});
  parent.transform().set_local_scale({2, 2, 2});
  parent.transform().set_rotation(parent.transform().rotation());
  child.transform().set_local_position({0, 0, 1});
  EXPECT_EQ(child.transform().changes(), seen);
  parent.transform().set_local_scale({2, 2, -0.0f});  // another bit pattern is another value
  parent.transform().set_local_scale({3, 3, 3});
  EXPECT_GT(child.transform().changes(), seen);
  expect_near(child.transform().position(), {3, 0, 3});
}

// A pose set at once is the rotation then the position set one after the other, bit for bit, under a
// turned and scaled parent or none, and it marks what is below only when something changed.
TEST_F(TransformTest, PoseSetAtOnceIsRotationThenPosition) {
  auto& parent = engine().create_object("P");
  parent.transform().set_position({4, 1, -2});
  parent.transform().set_euler_angles({0, 30, 10});
  parent.transform().set_local_scale({2, 1, 0.5f});
  const glm::vec3 position(1.25f, -0.5f, 7.0f);
  const glm::quat rotation = engine::quat_from_yaw(123.4f);
  for (engine::SceneObject* above : {static_cast<engine::SceneObject*>(nullptr), &parent}) {
    auto& one = engine().create_object("One", above);
    auto& two = engine().create_object("Two", above);
    auto& below = engine().create_object("Below", &two);
    one.transform().set_rotation(rotation);
    one.transform().set_position(position);
    two.transform().set_pose(position, rotation);
    const glm::quat r1 = one.transform().local_rotation();
    const glm::quat r2 = two.transform().local_rotation();
    const glm::vec3 p1 = one.transform().local_position();
    const glm::vec3 p2 = two.transform().local_position();
    EXPECT_TRUE(same_bits(&r1, &r2, sizeof r1));
    EXPECT_TRUE(same_bits(&p1, &p2, sizeof p1));
    (void)below.transform().position();  // read, so that any change from now on counts
    const std::uint64_t seen = below.transform().changes();
    two.transform().set_pose(position, rotation);
    EXPECT_EQ(below.transform().changes(), seen);
    two.transform().set_pose(position + glm::vec3(0, 0, 1), rotation);
    EXPECT_GT(below.transform().changes(), seen);
  }
}

// A parent learns from one count that none of its counting children moved since it looked: a child's
// own move and any move above it count, a non-counting child's does not, and a child counts again only
// once it has been read.
TEST_F(TransformTest, ChildChangesCountMovesOfCountingChildren) {
  auto& top = engine().create_object("Top");
  auto& parent = engine().create_object("P", &top);
  auto& a = engine().create_object("A", &parent);
  auto& b = engine().create_object("B", &parent);
  auto& quiet = engine().create_object("Q", &parent);
  const auto read_all = [&] {
    for (auto* o : {&a, &b, &quiet}) o->transform().position();
  };
  a.transform().count_changes_in_parent();
  b.transform().count_changes_in_parent();
  read_all();
  const engine::Transform& p = parent.transform();
  const std::uint64_t own = p.changes();
  std::uint64_t seen = p.child_changes();
  quiet.transform().set_position({1, 0, 0});
  EXPECT_EQ(p.child_changes(), seen);
  a.transform().set_position({1, 0, 0});
  EXPECT_GT(p.child_changes(), seen);
  seen = p.child_changes();
  a.transform().set_position({2, 0, 0});  // not read since: nobody has seen the first move yet
  EXPECT_EQ(p.child_changes(), seen);
  read_all();
  b.transform().set_local_euler_angles({0, 30, 0});
  EXPECT_GT(p.child_changes(), seen);
  EXPECT_EQ(p.changes(), own);  // its own count is its own moves only
  read_all();
  seen = p.child_changes();
  top.transform().set_local_scale({2, 2, 2});
  EXPECT_EQ(p.child_changes(), seen + 2);
}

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
