#pragma once
// A trigger volume on an object. While active and enabled it is registered with the engine's physics,
// which reports when two volumes begin to overlap. Shapes are taken in world space at each step, so a
// volume follows its object's position, rotation and scale.
#include <cstdint>
#include <glm/glm.hpp>
#include <variant>

#include "engine/component.h"

namespace engine {

class Physics;

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

struct WorldSphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
  bool operator==(const WorldSphere&) const = default;
};

struct WorldBox {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};  // unit columns: the box's local x, y and z in world space
  glm::vec3 half_extents{0.0f};
  bool operator==(const WorldBox&) const = default;
};

using WorldShape = std::variant<WorldSphere, WorldBox>;

// The world-axis box around a shape.
Aabb bounds_of(const WorldSphere& s);
Aabb bounds_of(const WorldBox& b);
Aabb bounds_of(const WorldShape& shape);

// Touching surfaces count as overlapping; a small slop absorbs rounding from rotations and scales.
bool overlaps(const WorldSphere& a, const WorldSphere& b);
bool overlaps(const WorldSphere& s, const WorldBox& b);
bool overlaps(const WorldBox& a, const WorldBox& b);
bool overlaps(const WorldShape& a, const WorldShape& b);

class Collider : public Component {
  friend class Physics;

 public:
  Collider() = default;
  ~Collider() override;

  bool is_trigger = true;
  glm::vec3 center{0.0f};  // offset in the object's local space

  // Unique for the run; colliders are numbered in the order they first come to life.
  std::uint64_t id() const;

  virtual WorldShape world_shape() const = 0;
  // The world shape and the world-axis box around it, in one pass over the transform's world values.
  virtual void measure(WorldShape& shape, Aabb& bounds) const {
    shape = world_shape();
    bounds = bounds_of(shape);
  }
  Aabb world_bounds() const { return bounds_of(world_shape()); }
  bool overlaps(const Collider& other) const { return engine::overlaps(world_shape(), other.world_shape()); }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  glm::vec3 world_center() const;
  // The volume's own size in its object's space (a box's size, a sphere's radius), which with `center`
  // and the transform makes its world shape.
  virtual glm::vec3 extent() const = 0;

 private:
  // Takes the world shape and bounds again unless neither the transform (by its change count) nor the
  // volume's own centre and extent changed since the last step. Returns whether the shape is the same.
  bool remeasure();

  Physics* physics_ = nullptr;  // set once alive; the run's physics outlives its objects
  mutable std::uint64_t id_ = 0;
  // What the last physics step saw of it: a volume whose shape and trigger flag stayed the same since
  // then rests, and its pairs with other resting volumes cannot have changed.
  WorldShape last_shape_;
  Aabb last_bounds_;
  std::uint64_t last_changes_ = 0;  // the transform's change count when last_shape_ was taken
  glm::vec3 last_center_{0.0f};
  glm::vec3 last_extent_{0.0f};
  bool last_trigger_ = false;
  bool seen_ = false;
  bool resting_ = false;
  std::size_t sweep_rank_ = 0;  // its place in the last step's sorted moving volumes
};

}  // namespace engine
