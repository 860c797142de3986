#pragma once
// Something that corrects moved bodies once per physics step: it runs after the step's movement hooks and
// before trigger overlaps are looked for, so triggers see the corrected positions.
namespace engine {

class PhysicsSolver {
 public:
  virtual ~PhysicsSolver() = default;
  virtual void solve() = 0;
};

}  // namespace engine
