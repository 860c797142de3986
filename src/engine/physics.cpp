#include "engine/physics.h"

#include <algorithm>
#include <limits>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

// Broad-phase bounds are widened a little more than the narrow tests, so touching pairs always reach them.
constexpr float kBoundsSlop = 1e-3f;

// Each volume's ends along the sweep axis, read once a step: glm's vectors index through a switch.
template <class Candidates>
void take_ends(Candidates& list, int axis) {
  const auto take = [&](auto end_of) {
    for (auto& c : list) {
      c.low = end_of(c.bounds.min);
      c.high = end_of(c.bounds.max);
    }
  };
  if (axis == 0) take([](const glm::vec3& v) { return v.x; });
  if (axis == 1) take([](const glm::vec3& v) { return v.y; });
  if (axis == 2) take([](const glm::vec3& v) { return v.z; });
}

bool live(const Collider* c) {
  return c && c->is_active_and_enabled();
}

// Along the sweep axis: by the low end of the bounds, then by id.
struct ByMin {
  template <class C>
  bool operator()(const C& a, const C& b) const {
    if (a.low != b.low) return a.low < b.low;
    return a.collider->id() < b.collider->id();
  }
};

// The broad-phase boxes meet on every axis, within the slop.
bool meet_on(const Aabb& x, const Aabb& y, int k) {
  return !(x.min[k] > y.max[k] + kBoundsSlop || y.min[k] > x.max[k] + kBoundsSlop);
}
bool bounds_meet(const Aabb& x, const Aabb& y) {
  return meet_on(x, y, 0) && meet_on(x, y, 1) && meet_on(x, y, 2);
}

bool by_ids(const std::pair<Collider*, Collider*>& x, const std::pair<Collider*, Collider*>& y) {
  if (x.first->id() != y.first->id()) return x.first->id() < y.first->id();
  return x.second->id() < y.second->id();
}

std::pair<Collider*, Collider*> lower_id_first(Collider* a, Collider* b) {
  return b->id() < a->id() ? std::pair{b, a} : std::pair{a, b};
}

}  // namespace

void Physics::add(Collider& collider) {
  const std::uint64_t id = collider.id();
  auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                             [](const Collider* c, std::uint64_t v) { return c->id() < v; });
  if (it != colliders_.end() && *it == &collider) return;
  colliders_.insert(it, &collider);
}

void Physics::remove(Collider& collider) {
  const std::uint64_t id = collider.id();
  auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                             [](const Collider* c, std::uint64_t v) { return c->id() < v; });
  if (it != colliders_.end() && *it == &collider) colliders_.erase(it);
  // Leaving ends its contacts: once back it enters whatever it still overlaps.
  std::erase_if(touching_, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
  collider.seen_ = false;
  if (std::exchange(collider.resting_, false)) resting_stale_ = true;
}

void Physics::forget(Collider& collider) {
  remove(collider);
  for (Pair& p : delivering_) {
    if (p.first == &collider) p.first = nullptr;
    if (p.second == &collider) p.second = nullptr;
  }
}

void Physics::add_solver(PhysicsSolver& solver) {
  if (std::find(solvers_.begin(), solvers_.end(), &solver) == solvers_.end()) solvers_.push_back(&solver);
}

void Physics::remove_solver(PhysicsSolver& solver) {
  std::erase(solvers_, &solver);
}

void Physics::step() {
  // Nothing registered and nothing touching: the step would find nothing and deliver nothing.
  if (colliders_.empty() && solvers_.empty() && touching_.empty()) return;
  for (PhysicsSolver* s : solvers_) s->solve();
  classify();
  find_overlaps();
  update_touching();

  // Hooks may disable, destroy or free colliders while entries go out, so they work on their own list.
  const std::size_t base = delivering_.size();
  delivering_.insert(delivering_.end(), entering_.begin(), entering_.end());
  const std::size_t end = delivering_.size();
  for (std::size_t i = base; i < end; ++i) deliver(i);
  delivering_.resize(base);
}

void Physics::classify() {
  // Room for a few contacts per volume, so that only a growing registry makes the lists grow.
  if (const std::size_t room = 4 * colliders_.size(); overlapping_.capacity() < room) {
    for (auto* list : {&touching_, &overlapping_, &now_, &entering_, &delivering_}) list->reserve(room);
    for (auto* list : {&moving_, &resting_, &ordered_}) list->reserve(colliders_.size());
    slots_.reserve(colliders_.size());
  }
  moving_.resize(colliders_.size());
  std::size_t moving = 0;
  for (Collider* c : colliders_) {
    if (!c->is_active_and_enabled()) {
      c->seen_ = false;
      if (std::exchange(c->resting_, false)) resting_stale_ = true;
      continue;
    }
    const bool same_trigger = c->last_trigger_ == c->is_trigger;
    const bool same = c->remeasure() && same_trigger;
    c->last_trigger_ = c->is_trigger;
    c->seen_ = true;
    if (c->resting_ != same) resting_stale_ = true;
    c->resting_ = same;
    if (!same) moving_[moving++] = {c, c->last_bounds_, 0.0f, 0.0f};
  }
  moving_.resize(moving);
  const int last_axis = axis_;
  choose_sweep_axis();
  take_ends(moving_, axis_);
  sort_moving(axis_ == last_axis);
  if (!resting_stale_) return;
  resting_.clear();
  for (Collider* c : colliders_)
    if (c->resting_) resting_.push_back({c, c->last_bounds_, 0.0f, 0.0f});
  take_ends(resting_, axis_);
  std::sort(resting_.begin(), resting_.end(), ByMin{});
  resting_stale_ = false;
}

// Moving volumes move little in a step: put in last step's order, a few swaps sort them again. The
// order sorted is a total one (bounds, then id), so it is the same however it is reached.
void Physics::sort_moving(bool same_axis) {
  if (!same_axis) {
    std::sort(moving_.begin(), moving_.end(), ByMin{});
  } else {
    // Each volume's place in this step's list, put at its rank of the last step where that is free;
    // then the list is copied once in that order, those without a place after them.
    constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();
    slots_.assign(last_moving_count_, kFree);
    std::size_t placed = 0;
    for (std::size_t k = 0; k < moving_.size(); ++k) {
      const std::size_t rank = moving_[k].collider->sweep_rank_;
      if (rank < slots_.size() && slots_[rank] == kFree) {
        slots_[rank] = static_cast<std::uint32_t>(k);
        ++placed;
      }
    }
    ordered_.resize(moving_.size());
    Candidate* next = ordered_.data();
    for (const std::uint32_t k : slots_)
      if (k != kFree) *next++ = moving_[k];
    if (placed < moving_.size())
      for (std::size_t k = 0; k < moving_.size(); ++k) {
        const std::size_t rank = moving_[k].collider->sweep_rank_;
        if (rank >= slots_.size() || slots_[rank] != k) *next++ = moving_[k];
      }
    moving_.swap(ordered_);
    const ByMin before;
    for (std::size_t i = 1; i < moving_.size(); ++i) {
      if (!before(moving_[i], moving_[i - 1])) continue;
      const Candidate v = moving_[i];
      std::size_t j = i;
      for (; j > 0 && before(v, moving_[j - 1]); --j) moving_[j] = moving_[j - 1];
      moving_[j] = v;
    }
  }
  for (std::size_t i = 0; i < moving_.size(); ++i) moving_[i].collider->sweep_rank_ = i;
  last_moving_count_ = moving_.size();
}

// The axis along which the moving volumes spread most, so that few of them share a range on it (cars
// in a column along z all share one x range). Either list sorted along another axis is sorted again.
void Physics::choose_sweep_axis() {
  if (moving_.empty()) return;
  glm::vec3 lo = moving_[0].bounds.min;
  glm::vec3 hi = lo;
  for (const Candidate& m : moving_) {
    lo = glm::min(lo, m.bounds.min);
    hi = glm::max(hi, m.bounds.min);
  }
  const glm::vec3 spread = hi - lo;
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (spread[a] > spread[axis]) axis = a;
  if (axis != axis_) resting_stale_ = true;
  axis_ = axis;
}

void Physics::find_overlaps() {
  overlapping_.clear();
  // Moving against moving: sort and sweep along the axis, only boxes whose ranges on it meet go on.
  for (std::size_t i = 0; i < moving_.size(); ++i)
    for (std::size_t j = i + 1; j < moving_.size(); ++j) {
      if (moving_[j].low > moving_[i].high + kBoundsSlop) break;
      if (bounds_meet(moving_[i].bounds, moving_[j].bounds)) test_pair(moving_[i], moving_[j]);
    }
  // Moving against resting, each pair once: first the resting ones that start where a moving one does
  // or later...
  // Both run along the axis, so where each moving one's resting ones begin only moves on (a low end that
  // is not a number breaks that order: the search starts over then).
  std::size_t from = 0;
  float last_min = -std::numeric_limits<float>::infinity();
  for (const Candidate& m : moving_) {
    if (!(m.low >= last_min)) from = 0;
    last_min = m.low;
    while (from < resting_.size() && resting_[from].low < m.low) ++from;
    for (std::size_t k = from; k < resting_.size() && resting_[k].low <= m.high + kBoundsSlop; ++k)
      if (bounds_meet(m.bounds, resting_[k].bounds)) test_pair(m, resting_[k]);
  }
  // ...then, for each resting one, the moving ones that start after it (both lists run along the axis).
  std::size_t after = 0;
  for (const Candidate& r : resting_) {
    while (after < moving_.size() && moving_[after].low <= r.low) ++after;
    for (std::size_t k = after; k < moving_.size() && moving_[k].low <= r.high + kBoundsSlop; ++k)
      if (bounds_meet(r.bounds, moving_[k].bounds)) test_pair(r, moving_[k]);
  }
}

// Only pairs whose broad-phase boxes meet come here.
void Physics::test_pair(const Candidate& x, const Candidate& y) {
  Collider* a = x.collider;
  Collider* b = y.collider;
  if (&a->game_object() == &b->game_object()) return;
  // Two solid volumes would collide, not trigger; the game has no use for that.
  if (!a->is_trigger && !b->is_trigger) return;
  if (!engine::overlaps(a->last_shape_, b->last_shape_)) return;
  overlapping_.push_back(lower_id_first(a, b));
}

void Physics::update_touching() {
  std::sort(overlapping_.begin(), overlapping_.end(), by_ids);
  // Both lists are sorted by ids: one merge gives this step's pairs and the new ones among them.
  // Pairs of two resting volumes were not tested again; those that touched still do.
  const auto carried = [](const Pair& p) { return p.first->resting_ && p.second->resting_; };
  now_.clear();
  entering_.clear();
  auto t = touching_.begin();
  for (const Pair& p : overlapping_) {
    for (; t != touching_.end() && by_ids(*t, p); ++t)
      if (carried(*t)) now_.push_back(*t);
    if (t != touching_.end() && !by_ids(p, *t))
      ++t;  // touching already
    else
      entering_.push_back(p);
    now_.push_back(p);
  }
  for (; t != touching_.end(); ++t)
    if (carried(*t)) now_.push_back(*t);
  touching_.swap(now_);
}

void Physics::contact(Collider& a, Collider& b) {
  if (&a == &b || !live(&a) || !live(&b)) return;
  const Pair p = lower_id_first(&a, &b);
  const auto it = std::lower_bound(touching_.begin(), touching_.end(), p, by_ids);
  if (it == touching_.end() || by_ids(p, *it)) touching_.insert(it, p);
  delivering_.emplace_back(&a, &b);
  deliver(delivering_.size() - 1);
  delivering_.pop_back();
}

void Physics::deliver(std::size_t index) {
  // A trigger that hid itself for an earlier entry of this step is not entered again.
  if (!live(delivering_[index].first) || !live(delivering_[index].second)) return;
  if (contact_listener_) contact_listener_(*delivering_[index].first, *delivering_[index].second);
  engine_.send_trigger_entry(delivering_[index].first->game_object(), *delivering_[index].second);
  // The entry has begun, so the second side hears of it even if the first side's hooks hid a volume;
  // only a collider freed meanwhile (a scene replaced at once) stops it.
  const auto [a, b] = delivering_[index];
  if (!a || !b) return;
  engine_.send_trigger_entry(b->game_object(), *a);
}

}  // namespace engine
