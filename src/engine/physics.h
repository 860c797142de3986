#pragma once
// Trigger physics: which collider volumes began to overlap in a step. Entries are collected, sorted by
// the colliders' stable ids, then delivered to the components of both objects through the engine, so
// two runs give the same order. A pair enters again only after it has separated.
//
// A step tests only pairs in which at least one volume changed since the last step: volumes that rest
// (most of a track) are kept sorted between steps, and the pairs of two resting volumes carry over.
// Every buffer is kept, so a steady step allocates nothing.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/physics_solver.h"

namespace engine {

class Engine;

class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}

  // Colliders register while they are active and enabled.
  void add(Collider& collider);
  void remove(Collider& collider);

  // Solvers run at every step in the order they were added; a solver removes itself before it goes.
  void add_solver(PhysicsSolver& solver);
  void remove_solver(PhysicsSolver& solver);

  // One fixed step: run the solvers, find new overlaps among registered colliders, forget separated
  // pairs, deliver entries.
  void step();
  // A scripted contact: `a` enters `b` now, overlapping or not; both sides receive their entries.
  void contact(Collider& a, Collider& b);

  // Hears of every entry as it begins (`a` enters `b`), before either side's hooks run; for tools that
  // record contacts. None by default, so a race pays nothing for it.
  void set_contact_listener(std::function<void(const Collider& a, const Collider& b)> listener) {
    contact_listener_ = std::move(listener);
  }

  std::size_t collider_count() const { return colliders_.size(); }
  std::size_t touching_pairs() const { return touching_.size(); }

 private:
  friend class Collider;

  using Pair = std::pair<Collider*, Collider*>;  // lower id first
  struct Candidate {
    Collider* collider;
    Aabb bounds;
    float low, high;  // the bounds' ends along the sweep axis
  };

  // Sorts every active collider into moving_ or resting_ (rebuilt only when that split changed).
  void classify();
  void choose_sweep_axis();
  // Sorts moving_ along axis_, starting from last step's order when the axis stayed.
  void sort_moving(bool same_axis);
  // Every pair that overlaps now and involves a moving collider, into overlapping_.
  void find_overlaps();
  void test_pair(const Candidate& x, const Candidate& y);
  // touching_ becomes this step's pairs; the new ones go to entering_.
  void update_touching();

  // Delivers delivering_[index] to both sides; an entry whose collider was freed meanwhile is dropped.
  void deliver(std::size_t index);
  // A collider is being freed: it leaves the registry and any delivery still pending for it.
  void forget(Collider& collider);

  Engine& engine_;
  std::vector<Collider*> colliders_;  // kept sorted by id
  std::vector<Pair> touching_;        // sorted by ids
  std::vector<Candidate> moving_;     // this step, sorted by min along axis_
  std::vector<Candidate> resting_;    // sorted by min along axis_, kept between steps
  std::vector<std::uint32_t> slots_;  // moving_'s indices at last step's ranks
  std::vector<Candidate> ordered_;    // moving_ in last step's order, newcomers after
  std::size_t last_moving_count_ = 0;
  int axis_ = 0;  // the sweep axis: 0 x, 1 y, 2 z
  bool resting_stale_ = true;
  std::vector<Pair> overlapping_;
  std::vector<Pair> now_;
  std::vector<Pair> entering_;
  std::vector<PhysicsSolver*> solvers_;
  std::vector<Pair> delivering_;  // entries being handed out; hooks may free colliders meanwhile
  std::uint64_t next_id_ = 1;
  std::function<void(const Collider&, const Collider&)> contact_listener_;
};

}  // namespace engine
