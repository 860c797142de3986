#include "engine/physics.h"

#include <algorithm>
#include <tuple>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

// Broad-phase bounds are widened a little more than the narrow tests, so touching pairs always reach them.
constexpr float kBoundsSlop = 1e-3f;

struct Candidate {
  Collider* collider;
  Aabb bounds;
};

std::pair<std::uint64_t, std::uint64_t> key_of(const Collider& a, const Collider& b) {
  const std::uint64_t x = a.id();
  const std::uint64_t y = b.id();
  return x < y ? std::pair{x, y} : std::pair{y, x};
}

bool live(const Collider* c) {
  return c && c->is_active_and_enabled();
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
  std::erase_if(touching_, [id](const auto& p) { return p.first == id || p.second == id; });
}

void Physics::forget(Collider& collider) {
  remove(collider);
  for (Pair& p : delivering_) {
    if (p.first == &collider) p.first = nullptr;
    if (p.second == &collider) p.second = nullptr;
  }
}

void Physics::step() {
  std::vector<Candidate> candidates;
  candidates.reserve(colliders_.size());
  for (Collider* c : colliders_)
    if (c->is_active_and_enabled()) candidates.push_back({c, c->world_bounds()});
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.bounds.min.x != b.bounds.min.x) return a.bounds.min.x < b.bounds.min.x;
    return a.collider->id() < b.collider->id();
  });

  // Sort and sweep along x: only boxes whose x ranges meet go on to the exact tests.
  std::vector<Pair> overlapping;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& ci = candidates[i];
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      const Candidate& cj = candidates[j];
      if (cj.bounds.min.x > ci.bounds.max.x + kBoundsSlop) break;
      Collider* a = ci.collider;
      Collider* b = cj.collider;
      if (&a->game_object() == &b->game_object()) continue;
      // Two solid volumes would collide, not trigger; the game has no use for that.
      if (!a->is_trigger && !b->is_trigger) continue;
      if (ci.bounds.min.y > cj.bounds.max.y + kBoundsSlop ||
          cj.bounds.min.y > ci.bounds.max.y + kBoundsSlop ||
          ci.bounds.min.z > cj.bounds.max.z + kBoundsSlop || cj.bounds.min.z > ci.bounds.max.z + kBoundsSlop)
        continue;
      if (!a->overlaps(*b)) continue;
      if (b->id() < a->id()) std::swap(a, b);
      overlapping.emplace_back(a, b);
    }
  }

  std::set<std::pair<std::uint64_t, std::uint64_t>> now;
  std::vector<Pair> entering;
  for (const Pair& p : overlapping) {
    const auto k = key_of(*p.first, *p.second);
    now.insert(k);
    if (!touching_.contains(k)) entering.push_back(p);
  }
  touching_ = std::move(now);
  std::sort(entering.begin(), entering.end(), [](const Pair& x, const Pair& y) {
    return std::pair{x.first->id(), x.second->id()} < std::pair{y.first->id(), y.second->id()};
  });

  // Hooks may disable, destroy or free colliders while entries go out, so they work on their own list.
  const std::size_t base = delivering_.size();
  delivering_.insert(delivering_.end(), entering.begin(), entering.end());
  for (std::size_t i = base; i < base + entering.size(); ++i) deliver(i);
  delivering_.resize(base);
}

void Physics::contact(Collider& a, Collider& b) {
  if (&a == &b || !live(&a) || !live(&b)) return;
  touching_.insert(key_of(a, b));
  delivering_.emplace_back(&a, &b);
  deliver(delivering_.size() - 1);
  delivering_.pop_back();
}

void Physics::deliver(std::size_t index) {
  // A trigger that hid itself for an earlier entry of this step is not entered again.
  if (!live(delivering_[index].first) || !live(delivering_[index].second)) return;
  engine_.send_trigger_entry(delivering_[index].first->game_object(), *delivering_[index].second);
  // The entry has begun, so the second side hears of it even if the first side's hooks hid a volume;
  // only a collider freed meanwhile (a scene replaced at once) stops it.
  const auto [a, b] = delivering_[index];
  if (!a || !b) return;
  engine_.send_trigger_entry(b->game_object(), *a);
}

}  // namespace engine
