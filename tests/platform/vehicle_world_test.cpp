// Car bodies, road edges and traffic: what the kit's world keeps true at every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/box_collider.h"
#include "engine/engine.h"
#include "platform/vehicle/ai_car_controller.h"
#include "platform/vehicle/footprint.h"
#include "support/vehicle_fixture.h"

namespace {

using platform::AICarController;
using platform::CarController;
using platform::Footprint;
using platform::VehicleWorld;
using platform::WaypointRoute;

// Counts the trigger entries its car receives.
class TouchCounter : public engine::Component {
 public:
  int entries = 0;

 protected:
  void on_trigger_enter(engine::Collider&) override { ++entries; }
};

// The deepest overlap between any two cars' footprints.
float deepest_overlap(const std::vector<CarController*>& cars) {
  float deepest = 0.0f;
  for (std::size_t i = 0; i < cars.size(); ++i)
    for (std::size_t j = i + 1; j < cars.size(); ++j)
      deepest = std::max(deepest, Footprint::overlap(cars[i]->footprint(), cars[j]->footprint()).depth);
  return deepest;
}

class VehicleWorldTest : public test_support::VehicleFixture {
 protected:
  // A car whose trigger volume reaches past its footprint by the world's skin, as the game's cars do.
  CarController& body(glm::vec3 pos, float yaw = 0.0f) {
    CarController& car = make_car(pos, yaw);
    const float skin = 2.0f * VehicleWorld::kContactSkin;
    car.game_object().add_component<engine::BoxCollider>(
        glm::vec3(car.width + skin, 1.5f, car.length + skin));
    return car;
  }
};

TEST_F(VehicleWorldTest, FootprintsOverlapOnlyWhenEverySideAxisOverlaps) {
  const Footprint a{{0.0f, 0.0f}, {0.0f, 1.0f}, 2.0f, 1.0f};  // 4 m long, 2 m wide, heading +z
  const float diagonal = 0.70710678f;
  struct Case {
    const char* label;
    Footprint b;
    float depth;  // below 0: apart
    glm::vec2 normal;
  };
  const Case cases[] = {
      {"side by side, 1 m into each other", {{1.0f, 0.0f}, {0.0f, 1.0f}, 2.0f, 1.0f}, 1.0f, {1.0f, 0.0f}},
      {"nose into tail", {{0.0f, -3.5f}, {0.0f, 1.0f}, 2.0f, 1.0f}, 0.5f, {0.0f, -1.0f}},
      {"side by side with room", {{2.5f, 0.0f}, {0.0f, 1.0f}, 2.0f, 1.0f}, -0.5f, {1.0f, 0.0f}},
      // Nearly level nose to tail but well apart sideways: the gap is the sideways one.
      {"diagonally apart", {{3.0f, 3.9f}, {0.0f, 1.0f}, 2.0f, 1.0f}, -1.0f, {1.0f, 0.0f}},
      // The boxes around them meet; the turned car's side keeps it clear of the corner.
      {"turned car off the corner", {{3.0f, 3.0f}, {diagonal, diagonal}, 2.0f, 1.0f}, -0.1f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Footprint::Overlap o = Footprint::overlap(a, c.b);
    if (c.normal == glm::vec2(0.0f)) {
      EXPECT_LE(o.depth, 0.0f);
      continue;
    }
    EXPECT_NEAR(o.depth, c.depth, 1e-4f);
    EXPECT_NEAR(o.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(o.normal.y, c.normal.y, 1e-4f);
  }
}

// The box around a footprint is its reach along each world axis, bit for bit: the sweep's order, and so
// every race, depends on those bits.
TEST_F(VehicleWorldTest, FootprintBoundsAreItsReachAlongTheWorldAxes) {
  const glm::vec2 headings[] = {{0.0f, 1.0f},  {-0.0f, 1.0f},  {1.0f, -0.0f},
                                {0.6f, -0.8f}, {-0.8f, -0.6f}, {0.70710678f, 0.70710678f},
                                {1e-8f, -1.0f}};
  for (const glm::vec2& f : headings) {
    const Footprint fp{{3.0f, -2.0f}, f, 2.2f, 0.95f};
    const glm::vec2 bounds = fp.bounds();
    const glm::vec2 reach(fp.reach({1.0f, 0.0f}), fp.reach({0.0f, 1.0f}));
    EXPECT_EQ(std::memcmp(&bounds, &reach, sizeof reach), 0) << f.x << ", " << f.y;
  }
}

TEST_F(VehicleWorldTest, RearEndBumpPartsTheCarsCostsSpeedAndTriggersOncePerTouch) {
  CarController& front = body({0.0f, 0.0f, 12.0f});
  CarController& rear = body({0.0f, 0.0f, 0.0f});
  front.drag = rear.drag = 0.0f;
  front.speed = 60.0f;  // coasting: no control
  rear.speed = 130.0f;
  rear.canControl = true;
  rear.throttle_input = 1.0f;
  auto& touches = front.game_object().add_component<TouchCounter>();
  const std::vector<CarController*> cars{&front, &rear};

  // A touch lasts while the bodies are within the trigger skins of each other.
  int touches_seen = 0;
  int frames_touching = 0;
  bool touching = false;
  float deepest = 0.0f;
  float rear_before = rear.speed;
  float rear_after = 0.0f;
  float front_before = front.speed;
  float front_after = 0.0f;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    if (touches_seen == 0) {
      rear_before = rear.speed;
      front_before = front.speed;
    }
    engine().run_frame();
    const float depth = Footprint::overlap(front.footprint(), rear.footprint()).depth;
    const bool now = depth > -2.0f * VehicleWorld::kContactSkin;
    if (now && touches_seen == 0) {
      rear_after = rear.speed;
      front_after = front.speed;
    }
    touches_seen += now && !touching ? 1 : 0;
    frames_touching += now ? 1 : 0;
    touching = now;
    deepest = std::max(deepest, deepest_overlap(cars));
  }
  ASSERT_GE(touches_seen, 1);
  EXPECT_EQ(touches.entries, touches_seen);
  EXPECT_GT(frames_touching, 3 * touches_seen) << "a touch lasts several frames";
  EXPECT_LT(deepest, 0.01f);
  EXPECT_GT(front_after, front_before + 10.0f) << "pushed along";
  EXPECT_LT(rear_after, rear_before - 10.0f) << "the bump cost the faster car";
  EXPECT_LT(rear_after + front_after, rear_before + front_before) << "and some speed is lost";
  EXPECT_GT(front.transform().position().z,
            rear.transform().position().z + 0.5f * (front.length + rear.length));
}

TEST_F(VehicleWorldTest, HaltedCarStillStandsInTheWayUntilItsObjectGoes) {
  CarController& halted = make_car({0.0f, 0.0f, 20.0f});
  halted.set_enabled(false);  // as the game's StopGame leaves a car
  CarController& rear = make_car({0.0f, 0.0f, 0.0f});
  rear.canControl = true;
  rear.speed = 100.0f;
  rear.throttle_input = 1.0f;
  engine().run_frames(60);
  EXPECT_LT(deepest_overlap({&halted, &rear}), 0.01f);
  EXPECT_GT(halted.transform().position().z, 20.5f) << "pushed along";

  halted.game_object().set_active(false);  // gone from the road: nothing to hit
  const float z = halted.transform().position().z;
  engine().run_frames(120);
  EXPECT_EQ(halted.transform().position().z, z);
  EXPECT_GT(rear.transform().position().z, z);
}

TEST_F(VehicleWorldTest, CarsDroppedOnTopOfEachOtherArePartedWithinAStep) {
  std::vector<CarController*> cars;
  for (int i = 0; i < 12; ++i)
    cars.push_back(&make_car({0.7f * static_cast<float>(i % 4), 0.0f, 1.1f * static_cast<float>(i)},
                             15.0f * static_cast<float>(i)));
  engine().run_frames(2);  // one physics step: mostly apart
  EXPECT_LT(deepest_overlap(cars), 0.5f);
  engine().run_frames(10);
  EXPECT_LT(deepest_overlap(cars), 0.01f);
  for (const CarController* car : cars) EXPECT_LT(glm::length(car->transform().position()), 25.0f);
}

TEST_F(VehicleWorldTest, RoadEdgeHoldsACarThatSteersOffAndSlowsIt) {
  WaypointRoute& road = make_route({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1000.0f}});
  road.roadWidth = 10.0f;
  CarController& car = make_car({0.0f, 0.0f, 5.0f});
  CarController& free = make_car({300.0f, 0.0f, 5.0f});  // far off this road's end pieces: never held
  free.canControl = car.canControl = true;
  car.speed = free.speed = 120.0f;
  car.throttle_input = free.throttle_input = 1.0f;
  car.steer_input = 0.3f;  // drifts right, into the edge
  const float limit = 0.5f * road.roadWidth - 0.5f * car.width;

  float widest = 0.0f;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    engine().run_frame();
    if (frame == 60) car.steer_input = 0.05f;  // keeps leaning on it
    widest = std::max(widest, std::abs(car.transform().position().x));
  }
  EXPECT_LE(widest, limit + 1e-3f);
  EXPECT_NEAR(car.transform().position().x, limit, 1e-3f) << "held at the right edge";
  EXPECT_EQ(car.barrier_touches(), 1);
  EXPECT_LT(car.speed, 0.8f * free.speed);
  EXPECT_EQ(free.barrier_touches(), 0);
}

TEST_F(VehicleWorldTest, FasterAiPassesSlowerOneByMovingOverWithoutTouchingAndBoostsOnTheStraight) {
  WaypointRoute& road = make_route({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 600.0f}, {0.0f, 0.0f, 1200.0f}});
  auto ai_car = [&](glm::vec3 pos, float skill, float top) -> AICarController& {
    CarController& car = body(pos);
    car.canControl = true;
    car.maxspeed = top;
    auto& ai = car.game_object().add_component<AICarController>();
    ai.waypointsContainer = &road;
    ai.skill = skill;
    ai.pace = 1.0f;
    ai.line = {};  // both want the middle of the road
    return ai;
  };
  AICarController& slow = ai_car({0.0f, 0.0f, 30.0f}, 0.5f, 140.0f);
  AICarController& fast = ai_car({0.0f, 0.0f, 0.0f}, 0.9f, 220.0f);
  CarController& slow_car = *slow.game_object().get_component<CarController>();
  CarController& fast_car = *fast.game_object().get_component<CarController>();
  fast_car.NOS = 50.0f;
  auto& touches = fast.game_object().add_component<TouchCounter>();

  float widest_move = 0.0f;
  float deepest = 0.0f;
  bool boosted = false;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    engine().run_frame();
    widest_move = std::max(widest_move, std::abs(fast_car.transform().position().x));
    deepest = std::max(deepest, deepest_overlap({&slow_car, &fast_car}));
    boosted = boosted || fast_car.boosting();
  }
  EXPECT_GT(fast_car.transform().position().z, slow_car.transform().position().z + 20.0f);
  EXPECT_GT(widest_move, fast_car.width) << "moved over to pass";
  EXPECT_EQ(touches.entries, 0);
  EXPECT_EQ(deepest, 0.0f);
  EXPECT_TRUE(boosted);
  EXPECT_LT(fast_car.NOS, 50.0f);
  EXPECT_EQ(fast_car.barrier_touches() + slow_car.barrier_touches(), 0);
}

TEST_F(VehicleWorldTest, SameSeedGivesTheSameFiveCarRaceOnEveryBuild) {
  // A pinned hash of every car's position bits: equal on every build preset and run, so nothing in the
  // kit's arithmetic depends on the optimiser.
  auto race = [&](std::uint64_t seed) {
    engine_ptr.reset();
    engine().random().seed(seed);
    const std::vector<glm::vec3> pts = test_support::rounded_rectangle(300.0f, 160.0f, 40.0f);
    WaypointRoute& road = make_route(pts);
    std::uint64_t hash = 1469598103934665603ull;
    std::vector<CarController*> cars;
    for (int i = 0; i < 5; ++i) {
      CarController& car =
          make_car(pts[0] + glm::vec3(-8.0f * static_cast<float>(i), 0.0f, i % 2 == 0 ? -3.0f : 3.0f), 90.0f);
      car.canControl = true;
      car.maxspeed = 200.0f + 5.0f * static_cast<float>(i);
      auto& ai = car.game_object().add_component<AICarController>();
      ai.waypointsContainer = &road;
      ai.skill = 0.7f + 0.05f * static_cast<float>(i);
      cars.push_back(&car);
    }
    for (int frame = 0; frame < 60 * 40; ++frame) {
      engine().run_frame();
      if (frame % 30 != 0) continue;
      for (const CarController* car : cars) {
        const glm::vec3 p = car->transform().position();
        std::uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        for (std::uint32_t b : bits) hash = (hash ^ b) * 1099511628211ull;
      }
    }
    return hash;
  };
  const std::uint64_t first = race(3);
  EXPECT_EQ(race(3), first);
  EXPECT_NE(race(4), first);
  EXPECT_EQ(first, 7131151860739269895u) << "the pinned hash";
}

}  // namespace

// A driver stuck behind a halted car from a standstill pulls out round it, whatever gap it starts at and
// wherever across the road the car stands, as long as a lane is open. With a grid row's room (about four
// metres) it turns out without touching; closer than a full-lock turn needs, it nudges by at a crawl.
struct HaltedAhead {
  float gap;      // metres between bumpers
  float lateral;  // where both stand across the road, right positive
  bool clean;     // passes without a touch
};

class PullOutTest : public VehicleWorldTest, public testing::WithParamInterface<HaltedAhead> {};

TEST_P(PullOutTest, DriverPullsOutFromAStandstillAndPasses) {
  const HaltedAhead c = GetParam();
  WaypointRoute& road = make_route({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 600.0f}, {0.0f, 0.0f, 1200.0f}});
  road.roadWidth = 15.0f;
  CarController& halted = body({c.lateral, 0.0f, 20.0f});
  halted.set_enabled(false);
  CarController& car = body({c.lateral, 0.0f, 20.0f - c.gap - halted.length});
  car.canControl = true;
  auto& ai = car.game_object().add_component<AICarController>();
  ai.waypointsContainer = &road;
  ai.skill = 1.0f;
  ai.pace = 1.0f;
  ai.line = {};
  auto& touches = car.game_object().add_component<TouchCounter>();
  engine().run_frames(60 * 15);
  EXPECT_GT(car.transform().position().z, 100.0f);
  if (c.clean) {
    EXPECT_EQ(touches.entries, 0);
    EXPECT_EQ(halted.transform().position().z, 20.0f) << "never pushed";
  } else {
    EXPECT_LE(touches.entries, 1);
    EXPECT_LT(halted.transform().position().z, 21.0f) << "nudged, not shoved along";
  }
}

INSTANTIATE_TEST_SUITE_P(Gaps, PullOutTest,
                         testing::Values(HaltedAhead{0.3f, 0.0f, false}, HaltedAhead{1.0f, -4.0f, false},
                                         HaltedAhead{2.0f, 4.0f, false}, HaltedAhead{3.8f, 4.0f, true},
                                         HaltedAhead{4.0f, 0.0f, true}, HaltedAhead{8.0f, -4.0f, true},
                                         HaltedAhead{4.0f, 5.5f, true}));
