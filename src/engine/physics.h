#pragma once
// Trigger physics: which collider volumes began to overlap in a step. Entries are collected, sorted by
// the colliders' stable ids, then delivered to the components of both objects through the engine, so
// two runs give the same order. A pair enters again only after it has separated.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Engine;

class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}

  // Colliders register while they are active and enabled.
  void add(Collider& collider);
  void remove(Collider& collider);

  // One fixed step: find new overlaps among registered colliders, forget separated pairs, deliver entries.
  void step();
  // A scripted contact: `a` enters `b` now, overlapping or not; both sides receive their entries.
  void contact(Collider& a, Collider& b);

  std::size_t collider_count() const { return colliders_.size(); }
  std::size_t touching_pairs() const { return touching_.size(); }

 private:
  friend class Collider;

  using Pair = std::pair<Collider*, Collider*>;

  // Delivers delivering_[index] to both sides; an entry whose collider was freed meanwhile is dropped.
  void deliver(std::size_t index);
  // A collider is being freed: it leaves the registry and any delivery still pending for it.
  void forget(Collider& collider);

  Engine& engine_;
  std::vector<Collider*> colliders_;  // kept sorted by id
  std::set<std::pair<std::uint64_t, std::uint64_t>> touching_;
  std::vector<Pair> delivering_;  // entries being handed out; hooks may free colliders meanwhile
  std::uint64_t next_id_ = 1;
};

}  // namespace engine
