#include "platform/vehicle/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/engine.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/driving_line.h"
#include "platform/vehicle/waypoint_route.h"

namespace platform {

namespace {

constexpr int kPasses = 8;            // parting passes per step; one nearly always settles it
constexpr float kPartSlop = 0.005f;   // metres parted beyond the overlap, so bodies end apart
constexpr float kRestitution = 0.2f;  // of the closing speed along the contact normal
// Each car also loses this share of the closing speed (scrub and crumple), so a hard bump costs more
// than leaning on a car alongside.
constexpr float kBumpScrub = 0.3f;
constexpr float kMaxDeflect = 0.1f;    // tangent of the largest turn a bump gives a car (about 6 degrees)
constexpr float kWallFriction = 6.0f;  // m/s² lost while scraping along a road edge
constexpr float kWallRelease = 0.05f;  // metres back from the edge before the next touch counts
// Metres beyond the edge that still count as having left this road; a car further out (placed there, or
// on another road) is not on it at all. No car crosses this in one step.
constexpr float kCaptureReach = 10.0f;

void move_to(CarController& car, glm::vec2 p) {
  engine::Transform& t = car.transform();
  t.set_position({p.x, t.position().y, p.y});
}

// Sorts in place by `before`. For a list kept from the last step, where only a few neighbours trade
// places, this moves just those few; std::sort would redo the whole order.
template <class T, class Before>
void insertion_sort(std::vector<T>& items, Before before) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    const T v = items[i];
    std::size_t k = i;
    for (; k > 0 && before(v, items[k - 1]); --k) items[k] = items[k - 1];
    items[k] = v;
  }
}

}  // namespace

std::shared_ptr<VehicleWorld> VehicleWorld::join(engine::Engine& engine) {
  // One world per run; runs may overlap on a thread (tests keep several engines), never across threads.
  thread_local std::vector<std::weak_ptr<VehicleWorld>> worlds;
  std::erase_if(worlds, [](const auto& w) { return w.expired(); });
  for (const auto& w : worlds)
    if (auto world = w.lock(); world && &world->engine_ == &engine && world->run_id_ == engine.run_id())
      return world;
  auto world = std::make_shared<VehicleWorld>(engine);
  worlds.push_back(world);
  return world;
}

VehicleWorld::VehicleWorld(engine::Engine& engine) : engine_(engine), run_id_(engine.run_id()) {
  engine_.physics().add_solver(*this);
}

VehicleWorld::~VehicleWorld() {
  engine_.physics().remove_solver(*this);
}

void VehicleWorld::add_car(CarController& car) {
  if (std::find(cars_.begin(), cars_.end(), &car) != cars_.end()) return;
  car.join_order_ = next_join_++;
  car.place_ = {};
  cars_.push_back(&car);
}

void VehicleWorld::remove_car(CarController& car) {
  std::erase(cars_, &car);
  std::erase(by_station_, &car);
  for (std::size_t i = 0; i < by_station_.size(); ++i) by_station_[i]->place_.slot = i;
}

void VehicleWorld::add_road(WaypointRoute& route) {
  std::erase(roads_, &route);
  roads_.push_back(&route);
}

void VehicleWorld::remove_road(WaypointRoute& route) {
  std::erase(roads_, &route);
}

void VehicleWorld::solve() {
  const WaypointRoute* r = road();
  const DrivingLine* line = r && r->line().pieces() > 0 ? &r->line() : nullptr;
  const float half_road = r ? 0.5f * r->roadWidth : 0.0f;
  half_road_ = half_road;
  const auto dt = static_cast<float>(engine_.time().fixed_delta_time());

  bodies_.clear();
  for (CarController* car : cars_)
    if (car->game_object().active_in_hierarchy())
      bodies_.push_back({car, car->footprint(), {}, DrivingLine::kNoHint});
  for (Body& b : bodies_) {
    place(b, line);
    if (line) hold_on_road(b, *line, half_road, dt);
  }
  for (int pass = 0; pass < kPasses; ++pass)
    if (!part_cars(line, half_road, dt, pass == 0)) break;
  order_by_station();
}

void VehicleWorld::place(Body& body, const DrivingLine* line) {
  RoadPlace& p = body.car->place_;
  if (!line) {
    p.known = false;
    return;
  }
  const DrivingLine::Station st = body.car->locate_on(*line, body.footprint.center, p.piece);
  body.station = st;
  body.asked_from = p.piece;
  p.known = st.distance <= half_road_ + kCaptureReach;
  p.s = st.s;
  p.d = st.d;
  p.piece = st.piece;
}

// Beyond the edge the car is set back onto it: the part of its motion that went outwards is lost and it
// scrapes along, slowing, until its driver steers away.
void VehicleWorld::hold_on_road(Body& body, const DrivingLine& line, float half_road, float dt) {
  CarController& car = *body.car;
  const float limit = std::max(half_road - 0.5f * car.width, 0.0f);
  // Always just placed from where it stands: when it was found on the piece it was asked from, asking
  // from that piece again gives place()'s answer.
  const DrivingLine::Station st = body.asked_from == car.place_.piece
                                      ? body.station
                                      : car.locate_on(line, body.footprint.center, car.place_.piece);
  if (st.distance <= limit || st.distance > half_road + kCaptureReach) {
    if (st.distance < limit - kWallRelease) car.at_barrier_ = false;
    return;
  }
  const glm::vec2 nearest = line.piece_point(st.piece, st.along);
  const glm::vec2 out = (body.footprint.center - nearest) / st.distance;
  body.footprint.center = nearest + out * limit;
  move_to(car, body.footprint.center);

  const glm::vec2 f = body.footprint.forward;
  glm::vec2 u = f * (std::max(car.speed, 0.0f) / CarController::kKmhPerMs);
  const float outwards = glm::dot(u, out);
  if (outwards > 0.0f) u -= out * outwards;
  car.speed = std::max(glm::dot(u, f) - kWallFriction * dt, 0.0f) * CarController::kKmhPerMs;
  if (!car.at_barrier_) ++car.barrier_touches_;
  car.at_barrier_ = true;
  place(body, &line);
}

bool VehicleWorld::part_cars(const DrivingLine* line, float half_road, float dt, bool first_pass) {
  if (bodies_.size() < 2) return false;
  // Sweep along the axis on which the cars are spread most: along a track that is its direction.
  glm::vec2 lo = bodies_[0].footprint.center;
  glm::vec2 hi = lo;
  for (const Body& b : bodies_) {
    lo = glm::min(lo, b.footprint.center);
    hi = glm::max(hi, b.footprint.center);
  }
  const int axis = hi.x - lo.x >= hi.y - lo.y ? 0 : 1;
  const int other = 1 - axis;

  const std::size_t n = bodies_.size();
  reach_.resize(n);
  low_.resize(n);
  // Reaches stay current as bodies move (a bump turns a car, and it is measured again).
  if (first_pass)
    for (std::size_t i = 0; i < n; ++i) reach_[i] = bodies_[i].footprint.bounds();
  for (std::size_t i = 0; i < n; ++i) low_[i] = bodies_[i].footprint.center[axis] - reach_[i][axis];
  sort_sweep();

  spans_.resize(n);
  const auto lay_out = [&](std::size_t k) {
    const Footprint& f = bodies_[sweep_[k]].footprint;
    const glm::vec2 e = reach_[sweep_[k]];
    spans_[k] = {f.center[axis] - e[axis], f.center[axis] + e[axis], f.center[other], e[other]};
  };
  for (std::size_t k = 0; k < n; ++k) lay_out(k);

  bool parted = false;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const Span& x = spans_[i];
      const Span& y = spans_[j];
      if (y.from > x.to) break;
      if (std::abs(y.across - x.across) > x.half_across + y.half_across) continue;
      Body& a = bodies_[sweep_[i]];
      Body& b = bodies_[sweep_[j]];
      const Footprint::Overlap o = Footprint::overlap(a.footprint, b.footprint);
      if (o.depth <= 0.0f) continue;
      // Speeds change once per step; later passes only settle the positions.
      if (first_pass) bump(a, b, o);
      part(a, b, o);
      parted = true;
      for (Body* moved : {&a, &b}) {
        place(*moved, line);
        if (line) hold_on_road(*moved, *line, half_road, dt);
      }
      reach_[sweep_[i]] = a.footprint.bounds();
      reach_[sweep_[j]] = b.footprint.bounds();
      lay_out(i);
      lay_out(j);
    }
  }
  return parted;
}

// By the low end of each body along the sweep axis (ties by index). The order is kept from the last
// pass and step, and cars pass each other only now and then, so an insertion sort has little to do.
void VehicleWorld::sort_sweep() {
  if (sweep_.size() != bodies_.size()) {
    sweep_.resize(bodies_.size());
    for (std::uint32_t i = 0; i < sweep_.size(); ++i) sweep_[i] = i;
  }
  insertion_sort(sweep_, [&](std::uint32_t a, std::uint32_t b) {
    return low_[a] != low_[b] ? low_[a] < low_[b] : a < b;
  });
}

// Equal and opposite: the closing speed along the contact normal is taken out (a little of it given
// back) and scrubbed off, and each car carries on where its new velocity points: a side bump turns it
// away, a bump from behind pushes it on.
void VehicleWorld::bump(Body& a, Body& b, const Footprint::Overlap& o) {
  CarController& ca = *a.car;
  CarController& cb = *b.car;
  const float ma = std::max(ca.mass, 1.0f);
  const float mb = std::max(cb.mass, 1.0f);
  glm::vec2 ua = a.footprint.forward * (std::max(ca.speed, 0.0f) / CarController::kKmhPerMs);
  glm::vec2 ub = b.footprint.forward * (std::max(cb.speed, 0.0f) / CarController::kKmhPerMs);
  const float closing = glm::dot(ub - ua, o.normal);
  if (closing >= 0.0f) return;
  const float impulse = -(1.0f + kRestitution) * closing * ma * mb / (ma + mb);
  ua -= o.normal * (impulse / ma);
  ub += o.normal * (impulse / mb);
  const float scrub = -kBumpScrub * closing;
  carry_on(a, ua, scrub);
  carry_on(b, ub, scrub);
}

void VehicleWorld::carry_on(Body& body, glm::vec2 velocity, float scrub) {
  CarController& car = *body.car;
  const glm::vec2 f = body.footprint.forward;
  const float ahead = glm::dot(velocity, f);
  if (ahead <= 0.0f) {
    car.speed = 0.0f;  // stopped dead; cars do not roll backwards
    return;
  }
  // Turned by at most a few degrees: a bump deflects a car, it does not spin it.
  const float side =
      std::clamp(glm::dot(velocity, body.footprint.right()) / ahead, -kMaxDeflect, kMaxDeflect);
  glm::vec2 heading = f + body.footprint.right() * side;
  heading /= glm::length(heading);
  car.speed = std::max(glm::length(velocity) - scrub, 0.0f) * CarController::kKmhPerMs;
  body.footprint.forward = heading;
  car.transform().set_euler_angles(
      {0.0f, std::atan2(heading.x, heading.y) * (180.0f / std::numbers::pi_v<float>), 0.0f});
}

void VehicleWorld::part(Body& a, Body& b, const Footprint::Overlap& o) {
  const float ma = std::max(a.car->mass, 1.0f);
  const float mb = std::max(b.car->mass, 1.0f);
  const float push = o.depth + kPartSlop;
  a.footprint.center -= o.normal * (push * mb / (ma + mb));
  b.footprint.center += o.normal * (push * ma / (ma + mb));
  move_to(*a.car, a.footprint.center);
  move_to(*b.car, b.footprint.center);
}

// The order is kept from the last step, so the insertion sort moves only the cars that passed another.
void VehicleWorld::order_by_station() {
  const std::uint64_t placed = 2 * ++steps_;  // this step's mark; placed + 1 once the car is listed
  for (const Body& b : bodies_)
    if (b.car->place_.known) b.car->listed_ = placed;
  std::size_t kept = 0;
  for (CarController* car : by_station_)
    if (car->listed_ == placed) {
      car->listed_ = placed + 1;
      by_station_[kept++] = car;
    }
  by_station_.resize(kept);
  for (const Body& b : bodies_)
    if (b.car->listed_ == placed) {
      b.car->listed_ = placed + 1;
      by_station_.push_back(b.car);
    }
  insertion_sort(by_station_, [](const CarController* a, const CarController* b) {
    return a->place_.s != b->place_.s ? a->place_.s < b->place_.s : a->join_order_ < b->join_order_;
  });
  for (std::size_t i = 0; i < by_station_.size(); ++i) by_station_[i]->place_.slot = i;
}

}  // namespace platform
