#include "platform/vehicle/route_follower.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/engine.h"
#include "engine/transform.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_world.h"
#include "platform/vehicle/waypoint_route.h"

namespace platform {

namespace {

using V2 = glm::vec2;

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kReach = 4.0f;  // metres: a waypoint this close counts as reached
constexpr float kPassWindow =
    30.0f;  // metres: how far from a waypoint "beyond it" still counts as passing it
constexpr float kFinishThrottle = 0.4f;  // running on past the end of the route
constexpr float kHeadingTime = 0.5f;     // seconds to take out a heading error past the end
constexpr float kEdgeMargin = 0.8f;      // metres kept between the body and the road's edge
constexpr float kSideClear = 0.9f;       // metres kept between bodies side by side
constexpr float kLateralRate = 3.0f;     // m/s: how fast it moves across the road
constexpr float kLateralAngle = 0.1f;    // and at most this share of its speed (about 6 degrees)
constexpr float kPullOutRate = 10.0f;    // metres a step the aim may move round a halted or much slower car
constexpr float kPullOutSpeed = 8.0f;    // m/s: below it a pull-out may be steep
constexpr float kPullOutLook = 2.5f;     // metres ahead it aims while pulling out
constexpr float kCreepSpeed = 2.0f;      // m/s: rolling on while turning out from close behind a car
constexpr float kCreepRoom = 0.1f;       // metres of gap it needs to creep on
constexpr float kNosReserve = 15.0f;     // reserve it needs before it starts a boost
constexpr float kNosFloor = 5.0f;        // the kit ends a boost at this reserve
constexpr float kNosRoom = 8.0f;         // m/s below the next arc's limit that make a boost worth it

V2 flat(const glm::vec3& p) {
  return {p.x, p.z};
}

constexpr auto direction = &DrivingLine::direction;
constexpr auto right_of = &DrivingLine::right_of;

// Signed angle from the heading `fwd` to `d`, positive to the right.
float bearing(V2 d, V2 fwd) {
  return std::atan2(glm::dot(d, right_of(fwd)), glm::dot(d, fwd));
}

// The steer that asks for `yaw_rate` (rad/s) at speed `v`.
float steer_for(float yaw_rate, float v) {
  const float limit = CarController::max_yaw_rate(v);
  if (limit < 1e-3f)
    return std::clamp(yaw_rate * 4.0f, -1.0f, 1.0f);  // barely rolling: turn the wheel anyway
  return std::clamp(yaw_rate / limit, -1.0f, 1.0f);
}

float speed_of(const CarController& car) {
  return std::max(car.speed, 0.0f) / CarController::kKmhPerMs;
}

// Reached, or passed: beyond the line that halves the corner at the waypoint (through the middle of its
// arc). Overshooting a waypoint must not leave the car chasing it backwards.
void advance_waypoint(const DrivingLine& line, V2 pos, std::size_t& next) {
  while (next < line.size()) {
    const V2 to = pos - line.point(next);
    const float d = glm::length(to);
    const V2 across = line.bisector(next);
    const float window = std::max(kPassWindow, next > 0 ? line.leg(next - 1) : 0.0f);
    if (d < kReach || (glm::dot(to, across) > 0.0f && d < window))
      ++next;
    else
      break;
  }
}

constexpr std::size_t kLookEvery = 4;  // steps from one look round to the next

class TrafficView {
 public:
  TrafficView(const CarController& me, const std::vector<CarController*>& cars, float usable)
      : me_(me),
        cars_(cars),
        usable_(usable),
        v_(speed_of(me)),
        s_(me.road_place().s),
        d_(me.road_place().d),
        length_(me.length),
        width_(me.width),
        priority_(me.avoidancePriority) {
    slot_ = me.road_place().slot;
    if (slot_ >= cars_.size() || cars_[slot_] != &me) slot_ = cars_.size();  // not placed yet
  }

  // Whether to pass the car ahead or follow it, and whether to let a faster one by.
  TrafficPlan plan(float wanted) const {
    TrafficPlan t;
    t.lateral = wanted;
    if (slot_ == cars_.size()) return t;
    pass_or_follow(t);
    let_by(t);
    return t;
  }
  // `plan` kept clear of the cars alongside as they are now.
  TrafficPlan kept_clear(TrafficPlan plan) const {
    if (slot_ != cars_.size()) keep_clear_alongside(plan);
    return plan;
  }

 private:
  float s() const { return s_; }
  float d() const { return d_; }
  float need(const CarController& o) const { return 0.5f * (width_ + o.width) + kSideClear; }
  float gap(const CarController& o) const {
    return std::abs(o.road_place().s - s_) - 0.5f * (length_ + o.length);
  }
  bool alongside(const CarController& o) const { return gap(o) < 1.0f; }
  // On equal priority the car ahead keeps its line.
  bool gives_way_to(const CarController& o) const {
    if (o.avoidancePriority != priority_) return o.avoidancePriority > priority_;
    return o.road_place().s > s_;
  }

  // The nearest car ahead that my body would run into before long, on its way from where it is across
  // to `lateral`: a car straight ahead blocks until I am clear of it, wherever I am heading.
  const CarController* blocker(float lateral) const {
    const float horizon = std::max(30.0f, 3.0f * v_);
    const float lo = std::min(d(), lateral), hi = std::max(d(), lateral);
    for (std::size_t k = slot_ + 1; k < cars_.size(); ++k) {
      const CarController& o = *cars_[k];
      if (o.road_place().s - s() > horizon) break;
      if (gap(o) < 0.0f) continue;  // side by side: keeping clear alongside deals with it
      const float closing = v_ - speed_of(o);
      if (gap(o) > std::max(6.0f, 3.0f * closing + 6.0f)) continue;
      const float od = o.road_place().d;
      if (od > lo - need(o) && od < hi + need(o)) return &o;
    }
    return nullptr;
  }

  // Calls f(k, car) for every other car whose station lies in [lo, hi], nearest slots first outwards.
  template <class F>
  void each_between(float lo, float hi, F f) const {
    for (std::size_t k = slot_; k-- > 0 && cars_[k]->road_place().s >= lo;) f(k, *cars_[k]);
    for (std::size_t k = slot_ + 1; k < cars_.size() && cars_[k]->road_place().s <= hi; ++k) f(k, *cars_[k]);
  }

  // The cars a lane round `past` must clear (every other car from just behind me to just beyond `past`),
  // as their offset and the room each needs, in the order each_between visits them. Gathered once for
  // the several lanes tried; a window too full for the buffer is walked again for each.
  class Around {
   public:
    Around(const TrafficView& view, const CarController& past) : view_(view), past_(past) {
      view.each_between(view.s() - view.length_, past.road_place().s + 2.0f * past.length,
                        [&](std::size_t, const CarController& o) {
                          if (&o == &past) return;
                          if (count_ < kKept) cars_[count_] = {o.road_place().d, view.need(o)};
                          ++count_;
                        });
    }
    // Calls f(offset, need) for each of them, in order.
    template <class F>
    void each(F f) const {
      if (count_ <= kKept) {
        for (std::size_t i = 0; i < count_; ++i) f(cars_[i].d, cars_[i].need);
        return;
      }
      view_.each_between(view_.s() - view_.length_, past_.road_place().s + 2.0f * past_.length,
                         [&](std::size_t, const CarController& o) {
                           if (&o != &past_) f(o.road_place().d, view_.need(o));
                         });
    }

   private:
    static constexpr std::size_t kKept = 48;
    struct Car {
      float d, need;
    };
    const TrafficView& view_;
    const CarController& past_;
    std::array<Car, kKept> cars_;
    std::size_t count_ = 0;
  };

  // A lane at `lateral` is free from my position to just beyond `past` (not counting `past` itself).
  bool free_lane(float lateral, const Around& around) const {
    if (std::abs(lateral) > usable_) return false;
    bool free = true;
    around.each([&](float od, float room) {
      if (std::abs(od - lateral) < room) free = false;
    });
    return free;
  }

  struct Lane {
    float lateral;
    bool free;  // see free_lane
  };
  // The lane just clear of `past` on one side (-1 left, 1 right), moved further over for cars beyond it
  // that stand a little further across, as cars on a grid do. A round that moves it no further has
  // measured every car against it, and so has told whether it is free.
  Lane lane_beside(const CarController& past, const Around& around, float side) const {
    float lane = past.road_place().d + side * need(past);
    for (int round = 0; round < 3; ++round) {
      bool moved = false;
      bool blocked = false;
      around.each([&](float od, float room) {
        if (std::abs(od - lane) >= room) return;
        if (side * (od - lane) > 0.0f) {
          blocked = true;
          return;
        }
        lane = od + side * room;
        moved = true;
      });
      if (!moved) return {lane, !blocked && !(std::abs(lane) > usable_)};
    }
    return {lane, free_lane(lane, around)};
  }

  // The lane to pass `past` in: of the free lanes beside it the one nearer to me, the left one when
  // both are as near; none when neither is free. Each lane only moves outwards from just beside `past`,
  // so when the one on my side is free and no further from me than the other could ever be, the other
  // is not worked out.
  std::optional<float> pass_lane(const CarController& past, const Around& around) const {
    const float bd = past.road_place().d;
    const float room = need(past);
    if (d_ <= bd) {
      const Lane left = lane_beside(past, around, -1.0f);
      const float right_start = bd + room;
      if (left.free && d_ <= right_start && std::abs(d_ - left.lateral) <= right_start - d_)
        return left.lateral;
      return nearer(left, lane_beside(past, around, 1.0f));
    }
    const Lane right = lane_beside(past, around, 1.0f);
    const float left_start = bd - room;
    if (right.free && d_ >= left_start && std::abs(d_ - right.lateral) < d_ - left_start)
      return right.lateral;
    return nearer(lane_beside(past, around, -1.0f), right);
  }
  std::optional<float> nearer(const Lane& left, const Lane& right) const {
    if (!left.free && !right.free) return std::nullopt;
    const bool go_left =
        left.free && (!right.free || std::abs(d_ - left.lateral) <= std::abs(d_ - right.lateral));
    return go_left ? left.lateral : right.lateral;
  }

  void pass_or_follow(TrafficPlan& t) const {
    const CarController* b = blocker(t.lateral);
    if (!b) return;
    const float bd = b->road_place().d;
    const Around around(*this, *b);
    const std::optional<float> lane = pass_lane(*b, around);
    const float g = gap(*b);
    const float vb = speed_of(*b);
    if (lane) {
      // Over to the side nearer where I am.
      t.lateral = *lane;
      // Not across yet: do not drive into it meanwhile, but creep on while there is room to turn out,
      // or a car that stands close behind a halted one would never get moving.
      if (std::abs(d() - bd) < need(*b) - 0.5f * kSideClear && g < 2.0f + 0.3f * v_) {
        const float creep = g > kCreepRoom ? kCreepSpeed : 0.0f;
        t.speed_cap = std::min(t.speed_cap, vb + std::max(0.8f * (g - 1.0f), creep));
      }
      t.pulling_out = vb < 0.5f * std::max(v_, kCreepSpeed) && v_ < kPullOutSpeed;
      return;
    }
    t.clear = false;
    const float follow = 1.5f + 0.12f * vb;
    t.speed_cap = std::min(t.speed_cap, std::max(vb + 0.8f * (g - follow), 0.0f));
  }

  // A faster car close behind that has the right of way: move off its line to the side with more room.
  void let_by(TrafficPlan& t) const {
    for (std::size_t k = slot_; k-- > 0;) {
      const CarController& o = *cars_[k];
      const float g = gap(o);
      if (g > 15.0f) break;
      if (g < 1.0f || !gives_way_to(o) || speed_of(o) < v_ + 1.0f) continue;
      const float od = o.road_place().d;
      if (std::abs(od - t.lateral) >= need(o)) continue;
      const float side = od > 0.0f ? -1.0f : 1.0f;
      const float lateral = std::clamp(od + side * need(o), -usable_, usable_);
      if (std::abs(od - lateral) >= need(o) - kSideClear) t.lateral = lateral;
    }
  }

  void keep_clear_alongside(TrafficPlan& t) const {
    const float reach = length_ + 1.0f;  // covers any car up to my length
    each_between(s() - reach, s() + reach, [&](std::size_t k, const CarController& o) {
      if (!alongside(o) || std::abs(o.road_place().d - t.lateral) >= need(o)) return;
      const float side = d() > o.road_place().d || (d() == o.road_place().d && k > slot_) ? 1.0f : -1.0f;
      const float lateral = o.road_place().d + side * need(o);
      if (std::abs(lateral) <= usable_) {
        t.lateral = lateral;
      } else if (gives_way_to(o)) {
        t.speed_cap = std::min(t.speed_cap, std::max(speed_of(o) - 2.0f, 0.0f));  // no room: drop back
        t.clear = false;
      }
    });
  }

  const CarController& me_;
  const std::vector<CarController*>& cars_;
  float usable_;
  float v_;
  // My place and size, read once: the scans below compare every other car with them.
  float s_, d_, length_, width_;
  std::int32_t priority_;
  std::size_t slot_ = 0;
};

const std::vector<CarController*>& no_traffic() {
  static const std::vector<CarController*> none;
  return none;
}

// The plan for the traffic: made anew when the driver looks round, else held; either way kept clear of the
// cars alongside as they are now, where a late answer would cost a bump.
TrafficPlan look_at_traffic(const CarController& car, const WaypointRoute& route, float usable, bool looks,
                            const OwnLine& line, float ahead, DriverState& state) {
  const VehicleWorld* world = car.world();
  const bool sees_traffic = world && world->road() == &route;
  const TrafficView view(car, sees_traffic ? world->by_station() : no_traffic(), usable);
  if (looks) state.traffic = view.plan(line.offset(ahead) * usable);
  return view.kept_clear(state.traffic);
}

// Pure pursuit: the steer that curves the car through the point `to_aim` (relative to the car). The sine
// of the bearing is the point's share to the side; the angle itself is never needed.
float pursue(V2 to_aim, V2 fwd, float v) {
  const float ahead = glm::dot(to_aim, fwd);
  const float across = glm::dot(to_aim, right_of(fwd));
  if (ahead <= 0.0f && (ahead < 0.0f || across != 0.0f))  // abeam or behind: full lock towards it
    return std::signbit(across) ? -1.0f : 1.0f;
  const float distance = std::sqrt(ahead * ahead + across * across);
  if (distance == 0.0f) return steer_for(0.0f, v);  // on the point: straight on
  const float reach = std::max(distance, 1.0f);
  return steer_for(2.0f * (across / distance) / reach * std::max(v, 0.5f), v);
}

// Whether no corner from the j-th on can allow less than `lowest`: none of the next few is tighter than
// the tightest of them nor nearer than the j-th (`braking` is the j-th's), and none beyond them allows
// less than an arc of 1 m at the first one's distance.
bool no_lower_from(const std::vector<DrivingLine::RoundCorner>& corners, std::size_t j, float station,
                   float lateral, float grip, float decel, float horizon, float braking, float lowest) {
  const float tightest = std::max(corners[j].near_radius - std::abs(lateral), 1.0f);
  if (!(grip * tightest + braking >= lowest)) return false;
  const std::size_t beyond = j + DrivingLine::kNearCorners;
  if (beyond >= corners.size()) return true;
  const float entry = corners[beyond].station - station;
  return entry > horizon || grip + 2.0f * decel * std::max(entry, 0.0f) >= lowest;
}

// The fastest the car may go here so that it can still slow to each arc's speed ahead in time, the arcs
// taken at offset `lateral` (inside an arc is tighter). An arc's speed only grows with its distance ahead
// and its radius is at least 1 m, so once an arc of 1 m at the next one's distance would allow more than
// the lowest so far, none beyond can lower it. The root is taken once, of the lowest square. Corners left
// sharp are stepped over: they set no speed, and one further on stops the search wherever they would.
float arcs_allow(const DrivingLine& path, std::size_t next, float station, float lateral, float grip,
                 float decel, float horizon, CornerMark& mark) {
  float lowest = std::numeric_limits<float>::max();
  bool any = false;
  const std::size_t first = next > 1 ? next - 1 : 1;
  if (first + 1 >= path.size()) {
    mark.limit = CornerMark::kNone;
    return lowest;
  }
  const std::vector<DrivingLine::RoundCorner>& corners = path.round_corners();
  std::size_t j = path.first_round_corner(first);
  if (mark.line == path.build_id() && mark.from == first && station >= mark.station) j = mark.ahead;
  // Those behind end no search (they lie before any horizon and before any arc found), so they are
  // stepped over first, and where they end is kept.
  while (j < corners.size() && corners[j].station - station + corners[j].length < 0.0f) ++j;
  mark = {path.build_id(), first, j, station, CornerMark::kNone};
  for (; j < corners.size(); ++j) {
    const DrivingLine::RoundCorner& c = corners[j];
    const float entry = c.station - station;
    if (entry > horizon) break;
    const float braking = 2.0f * decel * std::max(entry, 0.0f);
    if (any && grip + braking >= lowest) break;
    if (any && no_lower_from(corners, j, station, lateral, grip, decel, horizon, braking, lowest)) break;
    if (entry + c.length < 0.0f) continue;  // behind
    const float radius = std::max(c.radius - c.side * lateral, 1.0f);
    if (grip * radius + braking < lowest) {
      lowest = grip * radius + braking;
      mark.limit = j;
    }
    any = true;
  }
  return any ? std::sqrt(lowest) : std::numeric_limits<float>::max();
}

// Between looks round: the speed the corner that set it last allows from here, at the offset now driven.
// Every corner ahead allows less by the same amount as the car comes nearer, so the same one keeps the
// lowest until the car enters it or the offset moves a good deal; once it is behind, all are searched
// again. A corner beyond the horizon when it looked lies too far off to ask for less than the top speed.
float held_arcs_allow(const DrivingLine& path, std::size_t next, float station, float lateral, float grip,
                      float decel, float horizon, CornerMark& mark) {
  if (mark.line != path.build_id())
    return arcs_allow(path, next, station, lateral, grip, decel, horizon, mark);
  if (mark.limit == CornerMark::kNone) return std::numeric_limits<float>::max();
  const DrivingLine::RoundCorner& c = path.round_corners()[mark.limit];
  const float entry = c.station - station;
  if (entry + c.length < 0.0f) return arcs_allow(path, next, station, lateral, grip, decel, horizon, mark);
  const float radius = std::max(c.radius - c.side * lateral, 1.0f);
  return std::sqrt(grip * radius + 2.0f * decel * std::max(entry, 0.0f));
}

// Throttle towards the target speed, brake once clearly above it.
void pedals(float target, float v, DriveInputs& in) {
  const float delta = target - v;
  if (delta >= 0.0f)
    in.throttle = std::clamp(delta * 0.5f, 0.0f, 1.0f);
  else if (delta < -0.3f)
    in.brake = std::clamp(-delta * 0.8f, 0.0f, 1.0f);
}

}  // namespace

float OwnLine::offset(float station) const {
  const float w = std::max(wavelength, 1.0f);
  return std::clamp(bias + swing * std::sin(kTwoPi * station / w + phase), -1.0f, 1.0f);
}

DriveInputs RouteFollower::drive(const CarController& car, const WaypointRoute& route,
                                 DriverState& state) const {
  DriveInputs in;
  const DrivingLine& path = route.line();
  const std::size_t n = path.size();
  if (n == 0) return in;

  const engine::Transform& t = car.transform();
  const V2 pos = flat(t.position());
  const V2 fwd = direction(V2(0.0f), flat(t.forward()), V2(0.0f, 1.0f));
  const float v = speed_of(car);

  advance_waypoint(path, pos, state.next);
  if (state.next >= n) {
    // Past the finish: straight on along the last leg, easing off.
    in.steer = steer_for(bearing(path.dir_into(n - 1), fwd) / kHeadingTime, v);
    in.throttle = kFinishThrottle;
    return in;
  }

  const DrivingLine::Station here = car.locate_on(path, pos, state.piece);
  state.piece = here.piece;
  const float usable = std::max(0.5f * route.roadWidth - 0.5f * car.width - kEdgeMargin, 0.0f);
  // A driver looks round only every few steps, as a person does not re-plan a pass fifty times a second.
  // Cars look on different steps (by their place in the field at the start), so that each step does
  // about as much work as the next.
  const bool first = !state.placed;
  const bool looks = first || state.looks_in == 0;
  if (first) {
    state.lateral = std::clamp(here.d, -usable, usable);  // leave the grid in the lane it stands in
    state.placed = true;
    state.looks_in = car.road_place().slot % kLookEvery;
  } else {
    state.looks_in = looks ? kLookEvery - 1 : state.looks_in - 1;
  }

  // Where across the road: its own line, unless traffic says otherwise.
  const float look = std::clamp(3.0f + 0.3f * v, 5.0f, 15.0f);
  const TrafficPlan traffic = look_at_traffic(car, route, usable, looks, line, here.s + look, state);
  const float dt = static_cast<float>(car.engine().time().fixed_delta_time());
  // Across the road no faster than a gentle angle allows, so slow cars do not swerve.
  // Round a halted or much slower car it aims straight for the free lane: at a crawl a steep line is safe.
  const float step = traffic.pulling_out ? kPullOutRate : std::min(kLateralRate, kLateralAngle * v) * dt;
  state.lateral =
      std::clamp(state.lateral + std::clamp(traffic.lateral - state.lateral, -step, step), -usable, usable);

  // Steering: pure pursuit of a point a little ahead at that offset.
  // Pulling out at a crawl it aims closer, for a tighter turn out of the queue.
  const float aim = traffic.pulling_out ? kPullOutLook : look;
  in.steer = pursue(path.at(here.s + aim, state.lateral, here.piece) - pos, fwd, v);

  // Speed: the lowest of the top speed it aims for, what each arc ahead allows from here (at the offset
  // it drives), and what traffic allows.
  const float s = std::clamp(skill, 0.0f, 1.0f);
  const float grip = CarController::kGrip * (0.55f + 0.35f * s);
  const float decel = std::max(car.brake_deceleration() * (0.5f + 0.3f * s), 1.0f);
  const float share = pace * (0.85f + 0.15f * s);
  const float cruise = car.top_speed() / CarController::kKmhPerMs * share;
  const float boosted = car.maxspeed * CarController::kNosTopSpeed / CarController::kKmhPerMs * share;
  const float horizon = boosted * boosted / (2.0f * decel) + 2.0f * look + 40.0f;
  const float corners =
      looks ? arcs_allow(path, state.next, here.s, state.lateral, grip, decel, horizon, state.corners)
            : held_arcs_allow(path, state.next, here.s, state.lateral, grip, decel, horizon, state.corners);
  const float target = std::min({cruise, corners, traffic.speed_cap});

  pedals(target, v, in);

  // NOS on a straight: room to speed up well before the next arc it must slow for, nobody in the way.
  const bool reserve = car.NOS > kNosReserve || (car.useNOS && car.NOS > kNosFloor);
  const bool straight = corners >= std::min(boosted, v + kNosRoom);
  in.nos = reserve && traffic.clear && straight && v > 0.3f * cruise && in.brake == 0.0f;
  return in;
}

}  // namespace platform
