#include "engine/physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/sphere_collider.h"
#include "engine/transform.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Component;
using engine::SceneObject;
using engine::SphereCollider;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "receiver<-other" for every entry its object receives, then runs the test's reaction, if any.
class Probe : public Component {
 public:
  explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}
  std::function<void(Probe&)> on_entry;

 protected:
  void on_trigger_enter(Collider& other) override {
    journal_.push_back(name() + "<-" + other.name());
    if (on_entry) on_entry(*this);
  }

 private:
  std::vector<std::string>& journal_;
};

// Moves its object at a constant speed in the physics hook, as a car does.
class Mover : public Component {
 public:
  glm::vec3 velocity{0.0f};

 protected:
  void fixed_update() override {
    transform().translate(velocity * static_cast<float>(engine().time().fixed_delta_time()));
  }
};

// One fresh run with its own store and log.
struct World {
  engine::Log log;
  engine::PreferenceStore store{":memory:", log};
  engine::SceneRegistry scenes;
  engine::Engine engine{scenes, store, log};
  std::vector<std::string> journal;

  SceneObject& sphere(std::string name, glm::vec3 position, float radius = 0.5f) {
    SceneObject& o = engine.create_object(std::move(name));
    o.transform().set_position(position);
    o.add_component<SphereCollider>(radius);
    o.add_component<Probe>(journal);
    return o;
  }
  SceneObject& box(std::string name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                   glm::vec3 euler = glm::vec3(0.0f)) {
    SceneObject& o = engine.create_object(std::move(name));
    o.transform().set_position(position);
    o.transform().set_euler_angles(euler);
    o.add_component<BoxCollider>(size);
    o.add_component<Probe>(journal);
    return o;
  }
  void run_for(double seconds) {
    engine.run_frames(static_cast<std::uint64_t>(std::llround(seconds * 60.0)));
  }
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

TEST(PhysicsTest, SphereDrivenThroughBoxEntersOncePerPass) {
  World w;
  SceneObject& ball = w.sphere("Ball", {-3, 0, 0});
  Mover& mover = ball.add_component<Mover>();
  mover.velocity = {5, 0, 0};
  w.box("Box", {0, 0, 0}, {2, 2, 2});

  w.run_for(0.2);  // x = -2: not yet touching
  EXPECT_THAT(w.take(), IsEmpty());
  w.run_for(0.3);  // x = -0.5: inside
  EXPECT_THAT(w.take(), ElementsAre("Ball<-Box", "Box<-Ball"));
  EXPECT_EQ(w.engine.physics().touching_pairs(), 1u);
  w.run_for(0.2);  // still inside
  EXPECT_THAT(w.take(), IsEmpty());
  w.run_for(0.6);  // x = 3.5: out the far side
  EXPECT_THAT(w.take(), IsEmpty());
  EXPECT_EQ(w.engine.physics().touching_pairs(), 0u);

  mover.velocity = {-5, 0, 0};
  w.run_for(0.6);  // back inside
  EXPECT_THAT(w.take(), ElementsAre("Ball<-Box", "Box<-Ball"));
}

std::vector<std::string> three_at_once() {
  World w;
  // Left to right is the reverse of creation order, so the sweep meets them in the wrong order.
  w.sphere("A", {1.0f, 0, 0}, 1.0f);
  w.sphere("B", {0.5f, 0, 0}, 1.0f);
  w.sphere("C", {0.0f, 0, 0}, 1.0f);
  w.run_for(0.1);
  return w.journal;
}

TEST(PhysicsTest, SimultaneousEntriesGoOutSortedByColliderIdEveryRun) {
  const auto first = three_at_once();
  EXPECT_THAT(first, ElementsAre("A<-B", "B<-A", "A<-C", "C<-A", "B<-C", "C<-B"));
  EXPECT_EQ(three_at_once(), first);
}

TEST(PhysicsTest, SwitchedOffColliderTakesPartInNothingAndEntersAgainWhenBack) {
  struct Case {
    const char* label;
    std::function<void(SceneObject&)> off;
    std::function<void(SceneObject&)> on;  // empty: gone for good
  };
  const Case cases[] = {
      {"collider disabled", [](SceneObject& o) { o.get_component<SphereCollider>()->set_enabled(false); },
       [](SceneObject& o) { o.get_component<SphereCollider>()->set_enabled(true); }},
      {"object inactive", [](SceneObject& o) { o.set_active(false); },
       [](SceneObject& o) { o.set_active(true); }},
      {"parent inactive", [](SceneObject& o) { o.parent()->set_active(false); },
       [](SceneObject& o) { o.parent()->set_active(true); }},
      {"collider removed", [](SceneObject& o) { o.get_component<SphereCollider>()->remove(); }, nullptr},
      {"object destroyed", [](SceneObject& o) { o.engine().destroy(o); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World w;
    SceneObject& rig = w.engine.create_object("Rig");
    SceneObject& ball = w.sphere("Ball", {0, 0, 0});
    ball.set_parent(&rig);
    w.box("Box", {0.5f, 0, 0});
    w.run_for(0.1);
    EXPECT_THAT(w.take(), ElementsAre("Ball<-Box", "Box<-Ball"));

    c.off(ball);
    w.run_for(0.1);
    EXPECT_THAT(w.take(), IsEmpty());
    EXPECT_EQ(w.engine.physics().collider_count(), 1u);
    EXPECT_EQ(w.engine.physics().touching_pairs(), 0u);
    if (!c.on) continue;

    c.on(ball);
    w.run_for(0.1);
    EXPECT_THAT(w.take(), ElementsAre("Ball<-Box", "Box<-Ball"));
  }
}

TEST(PhysicsTest, TriggerThatGoesAwayOnEntryIsNotEnteredBySecondCarInSameStep) {
  const std::pair<const char*, std::function<void(Probe&)>> reactions[] = {
      {"hides", [](Probe& p) { p.game_object().set_active(false); }},
      {"destroys", [](Probe& p) { p.engine().destroy(p.game_object()); }},
  };
  for (const auto& [label, reaction] : reactions) {
    SCOPED_TRACE(label);
    World w;
    w.box("Checkpoint", {0, 0, 0}).get_component<Probe>()->on_entry = reaction;
    w.sphere("Car1", {0.6f, 0, 0});  // the cars are clear of each other
    w.sphere("Car2", {-0.6f, 0, 0});
    w.run_for(0.1);
    // The car whose entry made the checkpoint go still hears of it: that is how it counts the checkpoint.
    EXPECT_THAT(w.take(), ElementsAre("Checkpoint<-Car1", "Car1<-Checkpoint"));
    w.run_for(0.1);
    EXPECT_THAT(w.take(), IsEmpty());
  }
}

TEST(PhysicsTest, EntriesPendingForCollidersFreedMidDeliveryAreDropped) {
  World w;
  w.sphere("A", {0, 0, 0}).get_component<Probe>()->on_entry = [](Probe& p) { p.engine().shutdown(); };
  w.sphere("B", {0.1f, 0, 0});
  w.sphere("C", {0.2f, 0, 0});
  w.run_for(0.05);
  EXPECT_THAT(w.take(), ElementsAre("A<-B"));
  EXPECT_EQ(w.engine.physics().collider_count(), 0u);
}

TEST(PhysicsTest, ContactReachesBothSidesAndCountsAsTouching) {
  World w;
  SceneObject& a = w.sphere("A", {0, 0, 0});
  SceneObject& b = w.box("B", {10, 0, 0});
  engine::Physics& physics = w.engine.physics();
  physics.contact(*a.get_component<Collider>(), *b.get_component<Collider>());
  EXPECT_THAT(w.take(), ElementsAre("A<-B", "B<-A"));

  // Argument order decides who hears first, not the ids.
  physics.contact(*b.get_component<Collider>(), *a.get_component<Collider>());
  EXPECT_THAT(w.take(), ElementsAre("B<-A", "A<-B"));

  // Already touching: moving them together gives no second entry.
  b.transform().set_position({0.5f, 0, 0});
  w.run_for(0.1);
  EXPECT_THAT(w.take(), IsEmpty());

  b.get_component<Collider>()->set_enabled(false);
  physics.contact(*a.get_component<Collider>(), *b.get_component<Collider>());
  EXPECT_THAT(w.take(), IsEmpty());
}

TEST(PhysicsTest, BoxesFollowRotationAndScaleAgainstSpheres) {
  struct Case {
    const char* label;
    float box_yaw;
    glm::vec3 box_scale;
    glm::vec3 sphere_at;
    glm::vec3 sphere_scale;
    bool hit;
  };
  // A 4 x 1 x 1 box at the origin, a sphere of radius 0.3.
  const Case cases[] = {
      {"end of the bar", 0, {1, 1, 1}, {1.8f, 0, 0}, {1, 1, 1}, true},
      // Still inside the turned box's world bounds, but clear of the box itself.
      {"bar turned away", 45, {1, 1, 1}, {1.8f, 0, 0}, {1, 1, 1}, false},
      {"along the turned bar", 45, {1, 1, 1}, {1.2f, 0, -1.2f}, {1, 1, 1}, true},
      {"beside the bar", 0, {1, 1, 1}, {0, 0, 1.2f}, {1, 1, 1}, false},
      {"beside a stretched bar", 0, {1, 1, 3}, {0, 0, 1.2f}, {1, 1, 1}, true},
      {"beyond the end", 0, {1, 1, 1}, {3, 0, 0}, {1, 1, 1}, false},
      {"a tall sphere grows its radius", 0, {1, 1, 1}, {3, 0, 0}, {1, 4, 1}, true},
      {"surfaces touching", 0, {1, 1, 1}, {2.3f, 0, 0}, {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World w;
    SceneObject& bar = w.box("Bar", {0, 0, 0}, {4, 1, 1}, {0, c.box_yaw, 0});
    bar.transform().set_local_scale(c.box_scale);
    SceneObject& ball = w.sphere("Ball", c.sphere_at, 0.3f);
    ball.transform().set_local_scale(c.sphere_scale);
    w.run_for(0.05);
    EXPECT_EQ(!w.journal.empty(), c.hit);
  }
}

TEST(PhysicsTest, BoxBoxSeparatingAxes) {
  struct Case {
    const char* label;
    glm::vec3 a_euler;
    glm::vec3 b_at;
    glm::vec3 b_euler;
    bool hit;
  };
  const float ridges = std::sqrt(2.0f);  // two unit cubes standing on edges, ridges crossed
  const Case cases[] = {
      {"faces apart", {0, 0, 0}, {1.1f, 0, 0}, {0, 0, 0}, false},
      {"faces touching", {0, 0, 0}, {1.0f, 0, 0}, {0, 0, 0}, true},
      {"turned corner reaches", {0, 45, 0}, {1.15f, 0, 0}, {0, 0, 0}, true},
      {"both turned, corners apart", {0, 45, 0}, {1.5f, 0, 0}, {0, 45, 0}, false},
      // No face normal separates these; only the cross product of the two ridges does.
      {"crossed ridges apart", {0, 0, 45}, {0, ridges + 0.05f, 0}, {45, 0, 0}, false},
      {"crossed ridges meeting", {0, 0, 45}, {0, ridges - 0.05f, 0}, {45, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World w;
    auto& a = *w.box("A", {0, 0, 0}, glm::vec3(1.0f), c.a_euler).get_component<BoxCollider>();
    auto& b = *w.box("B", c.b_at, glm::vec3(1.0f), c.b_euler).get_component<BoxCollider>();
    EXPECT_EQ(engine::overlaps(a.world_box(), b.world_box()), c.hit);
    EXPECT_EQ(engine::overlaps(b.world_box(), a.world_box()), c.hit);
  }
}

TEST(PhysicsTest, CollidersOfOneObjectNeverPairButParentAndChildDo) {
  World w;
  SceneObject& car = w.sphere("Car", {0, 0, 0});
  car.add_component<BoxCollider>();
  w.engine.create_object("Wheel", &car).add_component<SphereCollider>(0.2f);
  w.run_for(0.05);
  // The car's two volumes both overlap the wheel; the wheel itself has no probe.
  EXPECT_THAT(w.take(), ElementsAre("Car<-Wheel", "Car<-Wheel"));
  EXPECT_EQ(w.engine.physics().touching_pairs(), 2u);
}

// Volumes that do not move are not tested against each other again: their contact must still hold, and
// a change that leaves the transform alone (size, trigger flag) must still be seen.
TEST(PhysicsTest, RestingVolumesKeepTheirContactAndNoticeChangesOfShapeOrFlag) {
  World w;
  auto* a_box = w.box("A", {0, 0, 0}).get_component<BoxCollider>();
  auto* box = w.box("B", {0.8f, 0, 0}).get_component<BoxCollider>();
  w.engine.physics().step();
  EXPECT_THAT(w.take(), ElementsAre("A<-B", "B<-A"));
  for (int i = 0; i < 5; ++i) w.engine.physics().step();
  EXPECT_THAT(w.take(), IsEmpty());
  EXPECT_EQ(w.engine.physics().touching_pairs(), 1u);

  a_box->is_trigger = box->is_trigger = false;
  w.engine.physics().step();  // two solid volumes: no longer a trigger pair
  EXPECT_EQ(w.engine.physics().touching_pairs(), 0u);
  box->is_trigger = true;
  w.engine.physics().step();
  EXPECT_THAT(w.take(), ElementsAre("A<-B", "B<-A"));

  box->size = glm::vec3(0.2f);  // shrinks out of reach without moving
  w.engine.physics().step();
  EXPECT_EQ(w.engine.physics().touching_pairs(), 0u);
  box->size = glm::vec3(1.0f);
  w.engine.physics().step();
  EXPECT_THAT(w.take(), ElementsAre("A<-B", "B<-A"));
}

// A resting volume is not measured again while its transform's change count and its own centre and size
// stay: a move that reaches it only through its parent, or a new centre, must still be seen.
TEST(PhysicsTest, RestingVolumeMovedThroughItsParentOrByItsCentreIsSeen) {
  World w;
  SceneObject& holder = w.engine.create_object("Holder");
  SceneObject& a = w.box("A", {0, 0, 0});
  a.set_parent(&holder);
  w.box("B", {3, 0, 0});
  for (int i = 0; i < 3; ++i) w.engine.physics().step();
  EXPECT_THAT(w.take(), IsEmpty());

  holder.transform().set_position({2.5f, 0, 0});  // A now touches B
  w.engine.physics().step();
  EXPECT_THAT(w.take(), ElementsAre("A<-B", "B<-A"));

  auto* box = a.get_component<BoxCollider>();
  box->center = {-2, 0, 0};  // off B again without moving the object
  w.engine.physics().step();
  EXPECT_EQ(w.engine.physics().touching_pairs(), 0u);
  box->center = {0, 0, 0};
  w.engine.physics().step();
  EXPECT_THAT(w.take(), ElementsAre("A<-B", "B<-A"));
}

// A box turned about the vertical only and centred on its object is measured by a shorter way; its
// shape and bounds must be the general ones bit for bit, zeros' signs and all.
TEST(PhysicsTest, UprightBoxIsMeasuredAsTheGeneralBoxBitForBit) {
  struct Case {
    const char* label;
    glm::quat rotation;
    glm::vec3 scale;
    glm::vec3 center;
  };
  const auto yaw = [](float degrees) { return engine::quat_from_yaw(degrees); };
  const Case cases[] = {
      {"no turn", yaw(0.0f), {1, 1, 1}, {0, 0, 0}},
      {"a car's heading", yaw(37.25f), {1, 1, 1}, {0, 0, 0}},
      {"a quarter turn", yaw(90.0f), {1, 1, 1}, {0, 0, 0}},
      {"a half turn", yaw(180.0f), {1, 1, 1}, {0, 0, 0}},
      {"nearly a whole turn", yaw(359.99f), {1, 1, 1}, {0, 0, 0}},
      {"a tiny turn", yaw(1e-6f), {1, 1, 1}, {0, 0, 0}},
      {"w and y negative", glm::quat(-0.6f, 0.0f, -0.8f, 0.0f), {1, 1, 1}, {0, 0, 0}},
      {"the same turn negated, x and z -0", -yaw(123.0f), {1, 1, 1}, {0, 0, 0}},
      {"stretched and mirrored", yaw(200.0f), {2, 0.5f, -3}, {0, 0, 0}},
      {"x and z of -0", glm::quat(0.6f, -0.0f, 0.8f, -0.0f), {1, 1, 1}, {0, 0, 0}},
      {"off-centre", yaw(45.0f), {1, 1, 1}, {0.5f, 0, 0}},
      {"tilted", engine::quat_from_euler({10, 45, 0}), {1, 1, 1}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World w;
    SceneObject& o = w.box("Car", {12.5f, -0.0f, -7.25f}, {1.9f, 1.5f, 4.4f});
    o.transform().set_rotation(c.rotation);
    o.transform().set_local_scale(c.scale);
    auto& box = *o.get_component<BoxCollider>();
    box.center = c.center;
    engine::WorldShape shape;
    engine::Aabb bounds;
    box.measure(shape, bounds);
    const engine::WorldBox general = box.world_box();
    const engine::Aabb general_bounds = engine::bounds_of(general);
    ASSERT_TRUE(std::holds_alternative<engine::WorldBox>(shape));
    const engine::WorldBox& measured = std::get<engine::WorldBox>(shape);
    EXPECT_EQ(std::memcmp(&measured, &general, sizeof general), 0);
    EXPECT_EQ(std::memcmp(&bounds, &general_bounds, sizeof bounds), 0);
  }
}

// Against a plain test of every pair: movers wander among resting volumes of all sizes, some stop and
// start again, and the step's touching pairs and entries must be exactly the overlapping pairs.
TEST(PhysicsTest, TouchingPairsMatchEveryPairTestedDirectly) {
  World w;
  std::vector<SceneObject*> all;
  for (int i = 0; i < 30; ++i) {
    const float x = static_cast<float>((i * 37) % 23) - 11.0f;
    const float z = static_cast<float>((i * 17) % 7) - 3.0f;
    all.push_back(&w.box(std::string("R").append(std::to_string(i)), {x, 0, z},
                         glm::vec3(0.5f + static_cast<float>(i % 5)),
                         {0, static_cast<float>(i * 29 % 90), 0}));
  }
  std::vector<SceneObject*> movers;
  for (int i = 0; i < 12; ++i) {
    movers.push_back(&w.sphere(std::string("M").append(std::to_string(i)), {0, 0, 0},
                               0.3f + 0.2f * static_cast<float>(i % 3)));
    all.push_back(movers.back());
  }
  std::size_t entries = 0;
  std::size_t expected_entries = 0;
  std::vector<bool> was(all.size() * all.size(), false);
  for (int step = 0; step < 200; ++step) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      if ((step / 20 + i) % 4 == 0) continue;  // resting for a while
      const float t = static_cast<float>(step) * 0.05f + static_cast<float>(i);
      const float along = 12.0f * std::sin(t * 0.7f);
      const float across = 4.0f * std::cos(t * 1.3f);
      // Every 50 steps the movers spread along the other axis, so the sweep changes axis.
      const bool along_z = step / 50 % 2 == 1;
      movers[i]->transform().set_position(along_z ? glm::vec3(across, 0, along)
                                                  : glm::vec3(along, 0, across));
    }
    w.engine.physics().step();
    entries += w.take().size();
    std::size_t overlapping = 0;
    for (std::size_t a = 0; a < all.size(); ++a)
      for (std::size_t b = a + 1; b < all.size(); ++b) {
        const bool now = all[a]->get_component<Collider>()->overlaps(*all[b]->get_component<Collider>());
        if (now) ++overlapping;
        if (now && !was[a * all.size() + b]) expected_entries += 2;
        was[a * all.size() + b] = now;
      }
    ASSERT_EQ(w.engine.physics().touching_pairs(), overlapping) << "step " << step;
    ASSERT_EQ(entries, expected_entries) << "step " << step;
  }
  EXPECT_GT(expected_entries, 50u);  // the walk really made and broke contacts
}

}  // namespace
