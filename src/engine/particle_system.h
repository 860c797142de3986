#pragma once
// An effect that emits until stopped. Nothing is simulated: the system keeps whether it is running and
// how many times it was started.
#include <cstdint>

#include "engine/component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  bool play_on_awake = true;  // plays whenever the component becomes enabled

  void play();
  void stop() { playing_ = false; }
  bool is_playing() const { return playing_; }
  std::uint64_t plays() const { return plays_; }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void on_disable() override { stop(); }

 private:
  bool playing_ = false;
  std::uint64_t plays_ = 0;
};

}  // namespace engine
