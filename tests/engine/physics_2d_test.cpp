/*
 * Checks 2D ray casts against circle and polygon colliders. The fixture puts a disc at x = 5 and a
 * square at x = 10, so a ray from the origin along +x meets the disc at 4 and the square at 9.
 * `raycast_all` gives the hits sorted by distance, while `raycast_first` gives the nearest one
 * that a filter accepts, or nothing. Tests move, scale, disable or add objects between casts, and
 * the next cast must see the change without a frame being run.
 */
#include "engine/physics_2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/circle_collider_2d.h"
#include "engine/polygon_collider_2d.h"
#include "support/engine_fixture.h"

namespace {

using engine::CircleCollider2D;
using engine::Physics2D;
using engine::PolygonCollider2D;

// Corners in the object's own space, in order around the outline; the sides are 2 long, reaching 1
// from the centre.
const std::vector<glm::vec2> kUnitSquare{{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};

class Physics2DTest : public test_support::EngineFixture {
 protected:
  void SetUp() override {
    // Created before the circle, so a hierarchy-ordered result would list it first.
    square = &engine().create_object("Square");
    square->transform().set_position({10.0f, 0.0f, 0.0f});
    square->add_component<PolygonCollider2D>(kUnitSquare);
    disc = &engine().create_object("Disc");
    disc->transform().set_position({5.0f, 0.0f, 3.0f});  // z plays no part
    disc->add_component<CircleCollider2D>(1.0f);
  }
  engine::SceneObject* square = nullptr;
  engine::SceneObject* disc = nullptr;
};

TEST_F(Physics2DTest, RayMeetsCircleThenPolygonNearestFirst) {
  // The direction is 3 long, yet the distances come out as 4 and 9: they are in world units, not
  // multiples of the direction.
  const auto hits = Physics2D::raycast_all(engine(), {0.0f, 0.0f}, {3.0f, 0.0f});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, disc);
  EXPECT_NEAR(hits[0].point.x, 4.0f, 1e-4f);
  EXPECT_NEAR(hits[0].distance, 4.0f, 1e-4f);
  EXPECT_EQ(hits[1].object, square);
  EXPECT_EQ(hits[1].collider, square->get_component<PolygonCollider2D>());
  EXPECT_NEAR(hits[1].point.x, 9.0f, 1e-4f);
  EXPECT_NEAR(hits[1].point.y, 0.0f, 1e-4f);

  // The engine of the run in progress answers the short form.
  EXPECT_EQ(Physics2D::raycast_all({0.0f, 0.0f}, {1.0f, 0.0f}).size(), 2u);
}

TEST_F(Physics2DTest, DistanceDirectionAndActivityLimitTheHits) {
  // The limit of 6 lies between the disc at 4 and the square at 9.
  EXPECT_EQ(Physics2D::raycast_all(engine(), {0.0f, 0.0f}, {1.0f, 0.0f}, 6.0f).size(), 1u);
  EXPECT_TRUE(Physics2D::raycast_all(engine(), {0.0f, 0.0f}, {-1.0f, 0.0f}).empty());
  // A direction of zero length hits nothing instead of failing.
  EXPECT_TRUE(Physics2D::raycast_all(engine(), {0.0f, 0.0f}, {0.0f, 0.0f}).empty());
  EXPECT_TRUE(Physics2D::raycast_all(engine(), {0.0f, 1.5f}, {1.0f, 0.0f}).empty());  // passes above both

  // Two ways of dropping out: the whole object inactive, or just its collider disabled.
  disc->set_active(false);
  square->get_component<PolygonCollider2D>()->set_enabled(false);
  EXPECT_TRUE(Physics2D::raycast_all(engine(), {0.0f, 0.0f}, {1.0f, 0.0f}).empty());
}

TEST_F(Physics2DTest, RayFromInsideAShapeMeetsItAtItsOrigin) {
  // The first origin lies in the square, the second in the disc, about 0.36 from its centre. From
  // the disc the ray goes on to the square, so only the first hit is checked.
  for (glm::vec2 origin : {glm::vec2(10.5f, 0.5f), glm::vec2(5.2f, -0.3f)}) {
    const auto hits = Physics2D::raycast_all(engine(), origin, {1.0f, 0.0f});
    ASSERT_FALSE(hits.empty());
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, origin);
  }
}

TEST_F(Physics2DTest, ShapesFollowTheirObjectsRotationScaleAndOffset) {
  square->transform().set_euler_angles({0.0f, 0.0f, 45.0f});
  square->transform().set_local_scale({2.0f, 2.0f, 1.0f});
  // A circle stays a circle under uneven scale: the larger of the x and y factors sets its radius.
  disc->transform().set_local_scale({1.0f, 3.0f, 1.0f});                  // radius 3
  disc->get_component<CircleCollider2D>()->offset = {0.0f, 4.0f / 3.0f};  // scaled too: centre at y = 4
  // The disc now covers y from 1 to 7, so a ray along y = 0 passes below it and meets only the
  // square.
  const auto hits = Physics2D::raycast_all(engine(), {0.0f, 0.0f}, {1.0f, 0.0f});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, square);
  // Half the side is 2 after scaling, so the corner lies 2 * sqrt(2), about 2.83, left of the
  // centre, near x = 7.17.
  EXPECT_NEAR(hits[0].point.x, 10.0f - 2.0f * std::sqrt(2.0f), 1e-4f);  // the diamond's left corner

  // At this height both shapes are in the way; the disc is met first, at about x = 3.34.
  EXPECT_EQ(Physics2D::raycast_all(engine(), {0.0f, 1.5f}, {1.0f, 0.0f})[0].object, disc);
}

TEST_F(Physics2DTest, ConcavePolygonIsHitOnItsOuterEdgeOnly) {
  // A U open to the top: a ray down the notch meets the bottom bar, not the arms.
  engine::SceneObject& u = engine().create_object("U");
  u.transform().set_position({0.0f, -20.0f, 0.0f});
  u.add_component<PolygonCollider2D>(std::vector<glm::vec2>{{-3.0f, -3.0f},
                                                            {-3.0f, 3.0f},
                                                            {-1.0f, 3.0f},
                                                            {-1.0f, -1.0f},
                                                            {1.0f, -1.0f},
                                                            {1.0f, 3.0f},
                                                            {3.0f, 3.0f},
                                                            {3.0f, -3.0f}});
  const auto hits = Physics2D::raycast_all(engine(), {0.0f, -10.0f}, {0.0f, -1.0f});
  // One hit for the collider, although the ray also leaves through the bottom edge at y = -23.
  ASSERT_EQ(hits.size(), 1u);
  // The floor of the notch is at -1 in the object's space, which is -21 in the world.
  EXPECT_NEAR(hits[0].point.y, -21.0f, 1e-4f);
  // In the object's space these points are (2, 2), within the right arm, and (0, 2), in the open
  // notch.
  EXPECT_TRUE(u.get_component<PolygonCollider2D>()->overlap_point({2.0f, -18.0f}));
  EXPECT_FALSE(u.get_component<PolygonCollider2D>()->overlap_point({0.0f, -18.0f}));
}

TEST_F(Physics2DTest, FirstHitIsTheNearestAcceptedOneAndTiesKeepHierarchyOrder) {
  const auto any = [](const engine::Collider2D&) { return true; };
  const auto squares = [](const engine::Collider2D& c) { return c.game_object().name() == "Square"; };
  auto hit = Physics2D::raycast_first(engine(), {0.0f, 0.0f}, {3.0f, 0.0f}, Physics2D::infinity, any);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, disc);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
  // A collider the filter turns down does not block the ray: the square behind the disc is found.
  hit = Physics2D::raycast_first(engine(), {0.0f, 0.0f}, {3.0f, 0.0f}, Physics2D::infinity, squares);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, square);
  EXPECT_NEAR(hit->point.x, 9.0f, 1e-4f);
  // The disc is in reach but not accepted, and the square is accepted but out of reach at 9.
  EXPECT_FALSE(Physics2D::raycast_first(engine(), {0.0f, 0.0f}, {1.0f, 0.0f}, 6.0f, squares));
  EXPECT_FALSE(Physics2D::raycast_first(engine(), {0.0f, 0.0f}, {0.0f, 0.0f}, Physics2D::infinity, any));

  // A second disc at the same distance, later in the hierarchy, does not take the first one's place.
  engine::SceneObject& twin = engine().create_object("Twin");
  // Its z differs from the disc's, but x and y are the same, so both are hit at exactly 4.
  twin.transform().set_position({5.0f, 0.0f, 0.0f});
  twin.add_component<CircleCollider2D>(1.0f);
  EXPECT_EQ(Physics2D::raycast_first(engine(), {0.0f, 0.0f}, {1.0f, 0.0f}, Physics2D::infinity, any)->object,
            disc);
  // With the disc gone the twin is found, which shows that it really was in the running before.
  disc->set_active(false);
  EXPECT_EQ(Physics2D::raycast_first(engine(), {0.0f, 0.0f}, {1.0f, 0.0f}, Physics2D::infinity, any)->object,
            &twin);
}

}  // namespace
