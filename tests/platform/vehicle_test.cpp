/*
 * Drives cars through simulated seconds and checks how they move, steer, brake and boost, and how
 * the parts around them behave. The AI and the player driver write throttle, steer and brake
 * inputs on a car, and the car turns those into speed, heading and position as the engine runs
 * frames. Both drivers can follow a waypoint route, which supplies the points and a driving line.
 * Speeds are in km/h, distances in metres and headings in degrees clockwise from +z. Tests that
 * compare several runs drop the engine between them, which ends the life of the objects made
 * before, so results are copied out first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/vehicle/ai_car_controller.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/driving_line.h"
#include "platform/vehicle/mobile_controls.h"
#include "platform/vehicle/nos_button.h"
#include "platform/vehicle/player_driver.h"
#include "platform/vehicle/race_camera.h"
#include "platform/vehicle/vehicle_world.h"
#include "platform/vehicle/waypoint_route.h"
#include "support/vehicle_fixture.h"

namespace {

using platform::AICarController;
using platform::CarController;
using platform::DriveMode;
using platform::DrivingLine;
using platform::PlayerDriver;
using platform::RaceCamera;
using platform::WaypointRoute;
using test_support::off_route;
using test_support::rounded_rectangle;
using test_support::yaw_towards;

class VehicleTest : public test_support::VehicleFixture {};

// Each case has a different reason to stand still, with throttle and steering applied in all of
// them. The comparisons are exact: a car that is not driven must keep its pose and speed to the
// bit, not merely stay close.
TEST_F(VehicleTest, CarHoldsStillWithoutControlWhenDisabledAndWhenTimeIsFrozen) {
  struct Case {
    const char* label;
    bool control;
    bool enabled;
    double time_scale;
    float start_speed;
  };
  const Case cases[] = {
      {"no control, at rest", false, true, 1.0, 0.0f},
      {"disabled while moving", true, false, 1.0, 100.0f},
      {"time scale 0 while moving", true, true, 0.0, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Ends the previous case's car and time scale with its engine. The scale for this case is
    // therefore set only after the new car exists.
    engine_ptr.reset();
    CarController& car = make_car({3.0f, 0.0f, 4.0f}, 30.0f);
    car.canControl = c.control;
    car.set_enabled(c.enabled);
    car.speed = c.start_speed;
    car.throttle_input = 1.0f;
    car.steer_input = 0.5f;
    engine().time().set_time_scale(c.time_scale);
    const glm::vec3 p0 = car.transform().position();
    const glm::quat r0 = car.transform().rotation();
    run_seconds(2.0);
    EXPECT_EQ(car.transform().position(), p0);
    EXPECT_EQ(car.transform().rotation(), r0);
    EXPECT_EQ(car.speed, c.start_speed);
    EXPECT_EQ(car.distance_driven(), 0.0);
  }
}

// Without control the throttle is ignored but motion goes on. 100 km/h is 27.8 m/s, so two seconds
// cover at most about 56 m, and drag takes less than 10 km/h in that time.
TEST_F(VehicleTest, CarWithoutControlCoastsAndSlowsByDrag) {
  CarController& car = make_car();
  car.speed = 100.0f;
  car.throttle_input = 1.0f;
  run_seconds(2.0);
  EXPECT_GT(car.transform().position().z, 40.0f);
  EXPECT_LT(car.speed, 100.0f);
  EXPECT_GT(car.speed, 90.0f);
}

TEST_F(VehicleTest, FullThrottleReachesRaceSpeedInSecondsAndStaysBelowTopSpeed) {
  CarController& car = make_car();
  car.canControl = true;
  car.throttle_input = 1.0f;
  run_seconds(5.0);
  EXPECT_LT(car.speed, 150.0f);
  run_seconds(3.0);
  EXPECT_GE(car.speed, 150.0f);
  // Straight along forward (+z), on the ground plane.
  const glm::vec3 p = car.transform().position();
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_NEAR(car.distance_driven(), p.z, 0.1);

  // Another minute lets thrust and drag settle. The balance must lie between 90% of maxspeed and
  // maxspeed itself, which the car approaches without reaching.
  float fastest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    run_seconds(1.0);
    fastest = std::max(fastest, car.speed);
  }
  EXPECT_LT(fastest, car.maxspeed);
  EXPECT_GT(fastest, 0.9f * car.maxspeed);
}

TEST_F(VehicleTest, BrakeBringsCarToRestWithoutReversing) {
  CarController& car = make_car();
  car.canControl = true;
  car.speed = 150.0f;
  car.brake_input = 1.0f;
  run_seconds(4.0);  // 41.7 m/s at 7.5 m/s² takes 5.6 s
  // After 4 s the brakes have taken 30 of the 41.7 m/s, so the car still rolls.
  EXPECT_GT(car.speed, 0.0f);
  run_seconds(2.0);
  EXPECT_EQ(car.speed, 0.0f);
  const glm::vec3 stopped = car.transform().position();
  // Stopping from 41.7 m/s at 7.5 m/s² takes about 116 m. The brake stays on for the second that
  // follows, where a speed carried below zero would show as a move backwards.
  EXPECT_GT(stopped.z, 100.0f);
  run_seconds(1.0);
  EXPECT_EQ(car.transform().position(), stopped);
}

TEST_F(VehicleTest, FullLockTurnsRightAndTurnsWiderAtSpeed) {
  // Heading change over one second at a held speed (no drag, no throttle).
  auto turn_in_one_second = [&](float kmh) {
    engine_ptr.reset();
    CarController& car = make_car();
    car.canControl = true;
    // With no drag and no throttle the speed stays as set, so the heading change depends on speed
    // alone.
    car.drag = 0.0f;
    car.speed = kmh;
    car.steer_input = 1.0f;
    run_seconds(1.0);
    EXPECT_GT(car.transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(car.speed, kmh);
    return car.transform().euler_angles().y;
  };
  const float slow = turn_in_one_second(60.0f);
  const float fast = turn_in_one_second(150.0f);
  // A floor for the fast turn, so that a car which hardly steers cannot pass the ratio below.
  EXPECT_GT(fast, 5.0f);
  // At 2.5 times the speed the car turns through less than 0.6 of the angle, which makes its
  // radius more than four times as wide.
  EXPECT_LT(fast, 0.6f * slow);
  // Headings read back in [0, 360), so a left turn would show up as a value above 180.
  EXPECT_LT(slow, 180.0f);
}

// The car keeps its own heading between steps; a turn given from outside (the game, a bump) must still
// be the one it drives on, and a heading turned past north reads back in [0, 360).
TEST_F(VehicleTest, CarDrivesOnTheHeadingLastGivenItAndReadsItBackInRange) {
  CarController& car = make_car();
  car.canControl = true;
  car.drag = 0.0f;
  car.speed = 90.0f;
  // Driving north first gives the car a heading of its own, which the turn set from outside then
  // has to replace.
  run_seconds(0.5);
  const glm::vec3 before = car.transform().position();
  car.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
  run_seconds(0.5);
  const glm::vec3 after = car.transform().position();
  // 90 km/h is 25 m/s, which gives 12.5 m in half a second, now along +x with z unchanged.
  EXPECT_NEAR(after.x - before.x, 12.5f, 0.1f);
  EXPECT_NEAR(after.z, before.z, 1e-3f);
  EXPECT_NEAR(car.transform().euler_angles().y, 90.0f, 1e-3f);

  car.transform().set_euler_angles({0.0f, 20.0f, 0.0f});
  car.steer_input = -1.0f;  // left, about 55 degrees in 1.5 s: through north
  for (int i = 0; i < 90; ++i) {
    engine().run_frame();
    const float yaw = car.transform().euler_angles().y;
    ASSERT_GE(yaw, 0.0f);
    ASSERT_LT(yaw, 360.0f);
    // The footprint points where the rotation does.
    const glm::vec3 f = car.transform().forward();
    // The footprint is flat: its y component holds the world's z.
    EXPECT_NEAR(car.footprint().forward.x, f.x, 1e-5f);
    EXPECT_NEAR(car.footprint().forward.y, f.z, 1e-5f);
  }
  // From 20 degrees, about 55 to the left ends near -35, which reads as 325. A value above 180
  // shows that the heading really passed north.
  EXPECT_GT(car.transform().euler_angles().y, 180.0f);
}

// Drag of 5 must beat full throttle and boost together, whether or not the speed was cleared
// first. The car has to reach exactly 0 and stay there, because any creep would move it from the
// halted position.
TEST_F(VehicleTest, HighDragHaltsCarEvenWithThrottleAndNos) {
  struct Case {
    const char* label;
    float speed_after_stop;  // what the game leaves in speed when it raises drag
  };
  for (const Case& c : {Case{"speed set to 0", 0.0f}, Case{"speed left at 150", 150.0f}}) {
    SCOPED_TRACE(c.label);
    engine_ptr.reset();
    CarController& car = make_car();
    car.engineTorque = 2800.0f;
    car.canControl = true;
    car.throttle_input = 1.0f;
    // At 15 per second this lasts over half a minute, so the boost cannot run out and help the car
    // to stop.
    car.NOS = 500.0f;
    car.useNOS = true;
    run_seconds(3.0);
    car.speed = c.speed_after_stop;
    car.drag = 5.0f;
    run_seconds(2.0);
    EXPECT_EQ(car.speed, 0.0f);
    const glm::vec3 halted = car.transform().position();
    run_seconds(2.0);
    EXPECT_EQ(car.speed, 0.0f);
    EXPECT_EQ(car.transform().position(), halted);
  }
}

// Up to 75 a pickup adds 25; above that it adds 100 with no cap, so 80 becomes 180 and 180 becomes
// 280. The cases share one engine, which is harmless as no frame is run.
TEST_F(VehicleTest, NosPickupFillsQuarterUpTo75ElseAddsFullGauge) {
  struct Case {
    float before;
    float after;
  };
  for (const Case& c : {Case{0.0f, 25.0f}, Case{75.0f, 100.0f}, Case{80.0f, 180.0f}, Case{180.0f, 280.0f}}) {
    SCOPED_TRACE(c.before);
    CarController& car = make_car();
    car.NOS = c.before;
    // Calls the pickup by its name in the class table, so the test also depends on that name being
    // registered.
    car.class_info().find_operation("PickNos")->call(car, {});
    EXPECT_EQ(car.NOS, c.after);
  }
}

TEST_F(VehicleTest, ActiveNosHoldsButtonBoostsAndDrainsThenReleasesAtFive) {
  auto& button = engine().create_object("Nos Button").add_component<platform::NosButton>();
  CarController& car = make_car();
  // Gets the same throttle without NOS, as the yardstick for the boost, and stands 10 m aside so
  // the two do not meet.
  CarController& plain = make_car({10.0f, 0.0f, 0.0f});
  car.canControl = plain.canControl = true;
  car.nosButton = &button;
  car.NOS = 30.0f;
  car.useNOS = true;

  // Held as soon as it is active; no throttle, no boost and no drain.
  run_seconds(0.5);
  EXPECT_TRUE(button.pressed);
  EXPECT_FALSE(car.boosting());
  EXPECT_EQ(car.NOS, 30.0f);

  car.throttle_input = plain.throttle_input = 1.0f;
  run_seconds(1.0);
  EXPECT_TRUE(button.pressed);
  EXPECT_TRUE(car.boosting());
  // One second of boost drains 15 of the 30.
  EXPECT_NEAR(car.NOS, 15.0f, 0.5f);
  EXPECT_GT(car.speed, 1.3f * plain.speed);

  run_seconds(1.0);  // 15 per second: at or below 5 after another ~0.7 s
  EXPECT_FALSE(car.useNOS);
  EXPECT_FALSE(button.pressed);
  EXPECT_FALSE(car.boosting());
  // The release comes at the first step that finds the gauge at 5 or less, so a little under 5 is
  // left. That remainder must not drain away afterwards.
  EXPECT_LE(car.NOS, 5.0f);
  EXPECT_GT(car.NOS, 4.0f);
  const float left = car.NOS;
  run_seconds(1.0);
  EXPECT_EQ(car.NOS, left);
}

TEST_F(VehicleTest, NosLiftsTopSpeedAboveMaxspeedUntilItRunsOut) {
  CarController& car = make_car();
  car.canControl = true;
  car.throttle_input = 1.0f;
  car.NOS = 900.0f;  // 60 s of boost
  car.useNOS = true;
  // Uses 750 of the 900, so the boost is still on when the top speed is read.
  run_seconds(50.0);
  EXPECT_TRUE(car.boosting());
  EXPECT_GT(car.speed, car.maxspeed);
  EXPECT_LT(car.speed, 1.25f * car.maxspeed);
  // The remaining 150 last about 10 s, which leaves some 20 s for drag to bring the car back below
  // maxspeed.
  run_seconds(30.0);
  EXPECT_FALSE(car.useNOS);
  EXPECT_LT(car.speed, car.maxspeed);
}

TEST_F(VehicleTest, AiDrivesClosedRouteToLastWaypointStayingOnIt) {
  const std::vector<glm::vec3> pts = rounded_rectangle(300.0f, 160.0f, 40.0f);
  WaypointRoute& route = make_route(pts);
  CarController& car = car_on_start(pts);
  auto& ai = car.game_object().add_component<AICarController>();
  ai.waypointsContainer = &route;

  // The lap helper asks for the next waypoint through the lambda, so the same helper can follow an
  // AI or a player driver.
  const Lap lap = drive_lap(car, pts, [&] { return ai.next_waypoint(); });
  ASSERT_TRUE(lap.finished);
  // On its own line, inside the road without touching an edge.
  EXPECT_LE(lap.worst_off_road, 0.5f * route.roadWidth - 0.5f * car.width);
  EXPECT_GT(lap.worst_off_road, 1.0f);
  EXPECT_EQ(car.barrier_touches(), 0);
  const double average_kmh = car.distance_driven() / lap.seconds * 3.6;
  EXPECT_GT(average_kmh, 80.0);
  EXPECT_LT(average_kmh, 160.0);

  // Past the finish: on along the last leg at reduced throttle.
  run_seconds(3.0);
  EXPECT_EQ(car.throttle_input, 0.4f);
  EXPECT_GT(car.speed, 40.0f);
  const float heading = car.transform().euler_angles().y;
  // The remainder folds the difference into -180 to 180, so headings of 359 and 1 count as 2
  // degrees apart, not 358.
  EXPECT_NEAR(std::remainder(heading - yaw_towards(pts[pts.size() - 2], pts.back()), 360.0f), 0.0f, 3.0f);
}

// The bend starts at waypoint 2, where the road turns from due north to a heading of 60 degrees.
// The first second runs without control and must leave both throttle and speed at 0.
TEST_F(VehicleTest, AiBrakesForSharpCornerAndIdlesWithoutControl) {
  // A long straight into a 60° bend: it must slow well below its straight-line speed to make it.
  const std::vector<glm::vec3> pts = {{0, 0, 0},       {0, 0, 300},     {0, 0, 340},
                                      {34.6f, 0, 360}, {69.3f, 0, 380}, {104, 0, 400}};
  WaypointRoute& route = make_route(pts);
  CarController& car = car_on_start(pts);
  car.canControl = false;
  auto& ai = car.game_object().add_component<AICarController>();
  ai.waypointsContainer = &route;
  run_seconds(1.0);
  EXPECT_EQ(car.throttle_input, 0.0f);
  EXPECT_EQ(car.speed, 0.0f);

  car.canControl = true;
  float fastest = 0.0f;
  // Starts far above any real speed, so the check below fails if the car never gets to the leg
  // after the bend.
  float slowest_in_bend = 1e9f;
  float worst = 0.0f;
  // next_waypoint() equals the number of points once the last one is passed, which ends the loop;
  // otherwise it gives up after 30 s.
  for (int frame = 0; frame < 60 * 30 && ai.next_waypoint() < pts.size(); ++frame) {
    engine().run_frame();
    fastest = std::max(fastest, car.speed);
    // Waypoint 3 is next only while the car is between the corner at waypoint 2 and the end of
    // that first 40 m leg.
    if (ai.next_waypoint() == 3) slowest_in_bend = std::min(slowest_in_bend, car.speed);
    worst = std::max(worst, off_route(pts, car.transform().position()));
  }
  EXPECT_EQ(ai.next_waypoint(), pts.size());
  EXPECT_GT(fastest, 150.0f);
  EXPECT_LT(slowest_in_bend, 0.6f * fastest);
  EXPECT_LT(worst, 6.0f);
}

// Steering is negative to the left, and the car should take the shorter way round. Headed 135
// degrees, north is 135 to the left but 225 to the right, hence exactly -1; a heading of 225 is
// the mirror image.
TEST_F(VehicleTest, AiSteersFullLockTowardsAnAimBehindItAndStraightAtOneAhead) {
  // A road due north; the car stands on it at rest, headed as given.
  const std::vector<glm::vec3> pts = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}};
  const struct {
    float yaw;
    float steer_low, steer_high;
  } cases[] = {
      {0.0f, -0.05f, 0.05f},   // on the line, aim dead ahead
      {135.0f, -1.0f, -1.0f},  // headed south-east: the aim lies behind on the left
      {225.0f, 1.0f, 1.0f},    // south-west: behind on the right
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw);
    engine_ptr.reset();
    WaypointRoute& route = make_route(pts);
    CarController& car = make_car({0.0f, 0.0f, 20.0f}, c.yaw);
    car.canControl = true;
    auto& ai = car.game_object().add_component<AICarController>();
    ai.waypointsContainer = &route;
    ai.line = {};            // the road's own line
    engine().run_frames(2);  // one physics step
    EXPECT_GE(car.steer_input, c.steer_low);
    EXPECT_LE(car.steer_input, c.steer_high);
  }
}

// Runs the same race from a seed and compares both pace and path exactly, so a draw from any
// generator the seed does not govern, if it affected driving, would show up here.
TEST_F(VehicleTest, AiPaceComesFromTheSeedAndReproducesTheRun) {
  const std::vector<glm::vec3> pts = rounded_rectangle(300.0f, 160.0f, 40.0f);
  struct Outcome {
    float pace;
    std::vector<glm::vec3> path;
  };
  auto race = [&](std::uint64_t seed) {
    engine_ptr.reset();
    // The seed must be in place before the AI is added, since its pace is drawn from this
    // generator.
    engine().random().seed(seed);
    WaypointRoute& route = make_route(pts);
    CarController& car = car_on_start(pts);
    auto& ai = car.game_object().add_component<AICarController>();
    ai.waypointsContainer = &route;
    const Lap lap = drive_lap(car, pts, [&] { return ai.next_waypoint(); });
    // Copied out by value, because the next call ends the life of the engine and the AI.
    return Outcome{ai.pace, lap.path};
  };
  const Outcome first = race(7);
  const Outcome again = race(7);
  EXPECT_EQ(again.pace, first.pace);
  EXPECT_EQ(again.path, first.path);

  const Outcome other = race(8);
  EXPECT_NE(other.pace, first.pace);
  for (const Outcome* o : {&first, &other}) {
    EXPECT_GE(o->pace, 0.94f);
    EXPECT_LE(o->pace, 1.0f);
  }
}

// The driver is given no route and has to find the active one itself. Its lap is then compared
// point for point with that of an AI set up to match.
TEST_F(VehicleTest, AutopilotDrivesActiveRouteLikeAnAiAtFullPace) {
  const std::vector<glm::vec3> pts = rounded_rectangle(300.0f, 160.0f, 40.0f);
  PlayerDriver::command = {DriveMode::autopilot, 0.0f, 0.0f, 0.9f};
  make_route(pts);
  CarController& car = car_on_start(pts);
  auto& driver = car.game_object().add_component<PlayerDriver>();
  const Lap autopilot = drive_lap(car, pts, [&] { return driver.next_waypoint(); });
  ASSERT_TRUE(autopilot.finished);
  EXPECT_LT(autopilot.worst_off_route, 6.0f);

  engine_ptr.reset();
  WaypointRoute& route = make_route(pts);
  CarController& ai_car = car_on_start(pts);
  auto& ai = ai_car.game_object().add_component<AICarController>();
  ai.waypointsContainer = &route;
  ai.skill = 0.9f;
  // Replaces the pace drawn from the seed, which could be as low as 0.94 and would make the paths
  // differ.
  ai.pace = 1.0f;
  ai.line = {};  // the road's own line
  const Lap reference = drive_lap(ai_car, pts, [&] { return ai.next_waypoint(); });
  EXPECT_EQ(autopilot.path, reference.path);
}

TEST_F(VehicleTest, PlayerDriverAppliesFixedAndOffCommandsOnlyWithControl) {
  struct Case {
    const char* label;
    platform::DriveCommand command;
    bool control;
    float throttle, steer, brake;  // inputs after a step; the car starts with 0.7 / 0.2 / 0.1
  };
  const Case cases[] = {
      {"fixed", {DriveMode::fixed, 0.5f, -0.3f}, true, 0.5f, -0.3f, 0.0f},
      {"fixed, negative throttle brakes", {DriveMode::fixed, -0.8f, 0.4f}, true, 0.0f, 0.4f, 0.8f},
      {"off", {DriveMode::off}, true, 0.0f, 0.0f, 0.0f},
      {"autopilot without a route", {DriveMode::autopilot}, true, 0.0f, 0.0f, 0.0f},
      {"no control: untouched", {DriveMode::fixed, 1.0f, 1.0f}, false, 0.7f, 0.2f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine_ptr.reset();
    // The command is static and outlives the engine, so each case has to set its own.
    PlayerDriver::command = c.command;
    CarController& car = make_car();
    car.canControl = c.control;
    car.game_object().add_component<PlayerDriver>();
    // These starting values are nonzero, so inputs that were cleared can be told from inputs that
    // were left alone.
    car.throttle_input = 0.7f;
    car.steer_input = 0.2f;
    car.brake_input = 0.1f;
    run_seconds(0.1);
    EXPECT_EQ(car.throttle_input, c.throttle);
    EXPECT_EQ(car.steer_input, c.steer);
    EXPECT_EQ(car.brake_input, c.brake);
  }
}

TEST_F(VehicleTest, RaceCameraSitsBehindAndAboveItsTargetAndFirstOneIsShared) {
  CarController& car = make_car({10.0f, 0.0f, 5.0f}, 90.0f);  // facing +x
  CarController& recorder = make_car();
  recorder.RecordCameraDistance();  // no camera yet: nothing to record
  EXPECT_EQ(recorder.cameraDistance, 0.0f);

  engine::SceneObject& cam_object = engine().create_object("Race Camera");
  auto& cam = cam_object.add_component<RaceCamera>();
  cam.target = &car.game_object();
  cam.distance = 6.0f;
  cam.height = 2.0f;
  auto& second = engine().create_object("Other Camera").add_component<RaceCamera>();
  // The first camera added stays the shared one when a second arrives.
  EXPECT_EQ(RaceCamera::instance, &cam);
  EXPECT_EQ(RaceCamera::info().instance(), &cam);

  engine().run_frame();
  // The car stands at (10, 0, 5) facing +x, so 6 behind and 2 above it is (4, 2, 5).
  const glm::vec3 p = cam.transform().position();
  EXPECT_NEAR(p.x, 4.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, 5.0f, 1e-4f);
  const glm::vec3 to_target = glm::normalize(car.transform().position() - p);
  // A dot product above 0.9999 keeps the view within about 0.8 degrees of the target.
  EXPECT_GT(glm::dot(cam.transform().forward(), to_target), 0.9999f);

  cam.distance = 9.5f;
  recorder.RecordCameraDistance();
  EXPECT_EQ(recorder.cameraDistance, 9.5f);

  // Removing the camera that is not shared must leave the shared pointer alone. Only the end of
  // the first one clears it, and a frame is run after each removal before looking.
  engine().destroy(second.game_object());
  engine().run_frame();
  EXPECT_EQ(RaceCamera::instance, &cam);
  engine().destroy(cam_object);
  engine().run_frame();
  EXPECT_EQ(RaceCamera::instance, nullptr);
}

TEST_F(VehicleTest, RoutePointsFollowChildOrderInWorldSpace) {
  WaypointRoute& route = make_route({{0, 0, 0}, {0, 0, 30}, {40, 0, 30}});
  route.transform().set_position({100.0f, 0.0f, 0.0f});
  const std::vector<glm::vec3> pts = route.points();
  ASSERT_EQ(pts.size(), 3u);
  // Points come back in world space: the third waypoint's 40 plus the route's 100 gives 140.
  EXPECT_EQ(pts[2], glm::vec3(140.0f, 0.0f, 30.0f));
  EXPECT_FLOAT_EQ(route.length(), 70.0f);
  EXPECT_EQ(route.class_info().find_field("count")->get(route).as_number(), 3.0);

  // The driving line is built once and rebuilt only when a waypoint moves.
  const std::uint64_t built = route.version();
  const float rounded = route.line().length();
  EXPECT_LT(rounded, 70.0f);  // the corner is cut
  engine().run_frames(3);
  EXPECT_EQ(route.version(), built);
  // set_position() takes world coordinates, so this moves the last waypoint 40 m further north.
  // The legs now measure 30 and about 57 m, and the longer line shows that it was rebuilt.
  route.game_object().child(2).transform().set_position({140.0f, 0.0f, 70.0f});
  engine().run_frame();
  EXPECT_EQ(route.version(), built + 1);
  EXPECT_GT(route.line().length(), rounded + 10.0f);
  // Moving the route's own object moves every waypoint with it; a new waypoint joins the line.
  route.transform().set_position({0.0f, 0.0f, 0.0f});
  engine().run_frame();
  EXPECT_EQ(route.version(), built + 2);
  EXPECT_EQ(route.points()[2], glm::vec3(40.0f, 0.0f, 70.0f));
  engine().create_object("W3", &route.game_object()).transform().set_position({40.0f, 0.0f, 120.0f});
  engine().run_frame();
  EXPECT_EQ(route.version(), built + 3);
  EXPECT_EQ(route.points().size(), 4u);
  // So does moving an object above the route, after the tree has settled.
  engine::SceneObject& track = engine().create_object("Track");
  // The new parent stands at the origin, so no waypoint moves in the world and the line must not
  // be rebuilt.
  route.game_object().set_parent(&track);
  engine().run_frame();
  EXPECT_EQ(route.version(), built + 3);
  track.transform().set_position({0.0f, 0.0f, 5.0f});
  engine().run_frame();
  EXPECT_EQ(route.version(), built + 4);
  EXPECT_EQ(route.points()[3], glm::vec3(40.0f, 0.0f, 125.0f));
  // A waypoint moved away and back before the next look leaves the line as it is.
  route.game_object().child(1).transform().set_position({0.0f, 0.0f, 90.0f});
  route.game_object().child(1).transform().set_position({0.0f, 0.0f, 35.0f});
  engine().run_frame();
  EXPECT_EQ(route.version(), built + 4);
  route.game_object().child(1).transform().set_position({5.0f, 0.0f, 35.0f});
  engine().run_frame();
  EXPECT_EQ(route.version(), built + 5);
}

TEST_F(VehicleTest, ControlSchemeSwitchesAreCountedAndNamed) {
  using platform::ControlScheme;
  using platform::MobileControls;
  MobileControls::set_scheme(ControlScheme::Tilt);
  MobileControls::set_scheme(ControlScheme::TouchButtons);
  EXPECT_EQ(MobileControls::scheme, ControlScheme::TouchButtons);
  // Both calls change the scheme, and reset() clears the count along with the choice.
  EXPECT_EQ(MobileControls::switches, 2);
  EXPECT_EQ(enum_info(ControlScheme{}).name_of(2), "Tilt");
  MobileControls::reset();
  EXPECT_EQ(MobileControls::scheme, ControlScheme::SteeringWheel);
  EXPECT_EQ(MobileControls::switches, 0);
}

// Scenes refer to these fields and operations by text, so a renamed entry would break them without
// a compile error. Extra entries pass; only a missing one fails, and the message names it.
TEST_F(VehicleTest, TablesExposeTheNamesScenesUse) {
  struct Case {
    const engine::ClassInfo& info;
    std::vector<std::string> fields;
    std::vector<std::string> ops;
  };
  const Case cases[] = {
      {CarController::info(),
       {"canControl", "speed", "maxspeed", "engineTorque", "maxEngineTorqueAtRPM", "brakeTorque", "NOS",
        "useNOS", "drag", "cameraDistance", "throttle_input", "steer_input", "brake_input", "boosting"},
       {"PickNos", "RecordCameraDistance"}},
      {WaypointRoute::info(), {"count", "length"}, {}},
      {AICarController::info(), {"skill", "pace", "next_waypoint"}, {}},
      {RaceCamera::info(), {"distance", "height", "target"}, {}},
      {platform::NosButton::info(), {"pressed"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info.name);
    for (const std::string& f : c.fields) EXPECT_NE(c.info.find_field(f), nullptr) << f;
    for (const std::string& o : c.ops) EXPECT_NE(c.info.find_operation(o), nullptr) << o;
  }
  EXPECT_EQ(PlayerDriver::info().name, "PlayerDriver");
}

}  // namespace
