#pragma once
// The vehicle kit's shared state in one run: the cars' bodies and the road they drive on. Once per
// physics step, after every car has moved, it places each car on the road (station and lateral offset),
// holds a car that left the road at the edge as a barrier would, and parts cars whose footprints
// overlap, costing them speed as a bump does. Car-to-car checks sort and sweep along the axis on which
// the cars spread most, so they stay near linear in the number of cars. Drivers read the cars in station
// order to see the traffic around them.
//
// Steady steps allocate nothing: every list keeps its storage from step to step.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics_solver.h"
#include "platform/vehicle/driving_line.h"
#include "platform/vehicle/footprint.h"

namespace engine {
class Engine;
}

namespace platform {

class CarController;
class WaypointRoute;

class VehicleWorld : public engine::PhysicsSolver {
 public:
  // The world of the engine's current run, made on first use; it lasts while a car or a route holds it.
  static std::shared_ptr<VehicleWorld> join(engine::Engine& engine);
  explicit VehicleWorld(engine::Engine& engine);
  ~VehicleWorld() override;
  VehicleWorld(const VehicleWorld&) = delete;
  VehicleWorld& operator=(const VehicleWorld&) = delete;

  // Cars take part while their object is active.
  void add_car(CarController& car);
  void remove_car(CarController& car);
  void add_road(WaypointRoute& route);
  void remove_road(WaypointRoute& route);
  // The most recently enabled route still enabled, or nullptr.
  const WaypointRoute* road() const { return roads_.empty() ? nullptr : roads_.back(); }

  // Cars placed on the road, by station (ties in the order they joined); a car's `road_place().slot`
  // is its index here.
  const std::vector<CarController*>& by_station() const { return by_station_; }

  void solve() override;

  // How far a car's trigger volume reaches beyond its footprint, so that touching bodies (which the
  // world keeps apart) still meet as triggers.
  static constexpr float kContactSkin = 0.1f;

 private:
  struct Body {
    CarController* car = nullptr;
    Footprint footprint;
    // Where place() last found it and the piece it asked from: asked again from the same point and piece,
    // the line gives the same answer.
    DrivingLine::Station station;
    std::size_t asked_from = DrivingLine::kNoHint;
  };

  void place(Body& body, const DrivingLine* line);
  void hold_on_road(Body& body, const DrivingLine& line, float half_road, float dt);
  bool part_cars(const DrivingLine* line, float half_road, float dt, bool first_pass);
  void bump(Body& a, Body& b, const Footprint::Overlap& overlap);
  static void carry_on(Body& body, glm::vec2 velocity, float scrub);
  static void part(Body& a, Body& b, const Footprint::Overlap& overlap);
  void sort_sweep();
  void order_by_station();

  engine::Engine& engine_;
  std::uint64_t run_id_ = 0;
  std::uint64_t next_join_ = 0;
  std::uint64_t steps_ = 0;
  float half_road_ = 0.0f;        // this step's
  std::uint64_t road_build_ = 0;  // the build of this step's line, 0 without one
  bool roster_changed_ = true;    // a car joined or left since the last step
  bool parted_last_ = true;       // the last step's final pass still parted cars
  std::size_t last_bodies_ = 0;
  std::vector<CarController*> cars_;  // in joining order
  std::vector<WaypointRoute*> roads_;
  std::vector<Body> bodies_;
  std::vector<std::uint32_t> sweep_;  // body indices by low end along the sweep axis
  std::vector<glm::vec2> reach_;      // each body's bounds(), kept current as bodies move
  std::vector<float> low_;            // each body's low end along the sweep axis as the pass began
  // In sweep order, as bodies move: each one's ends along the axis, its centre and half extent across.
  struct Span {
    float from, to, across, half_across;
  };
  std::vector<Span> spans_;
  std::vector<CarController*> by_station_;
};

}  // namespace platform
