#pragma once
// The reward wheel: draws a slice by weight, turns a fixed number of rounds at full speed, then slows
// down linearly with the angle covered until the middle of the drawn slice sits under the pointer, flaps
// the pointer and ticks once per slice on the way, and pays the slice's prize when it stops.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"
#include "game/rewards/spin_item.h"

namespace game {

class SpinWheelManager : public engine::Component {
 public:
  static SpinWheelManager* instance;  // the last enabled wheel

  struct Prize {
    std::int32_t coins;
    const char* line;  // the result panel's text
  };
  // The prize of slice `index`; none past the table (such a slice pays nothing and shows nothing).
  static std::optional<Prize> prize(std::int32_t index);

  std::vector<SpinItem> items;  // in prize order
  engine::SceneObject* wheel = nullptr;
  engine::SceneObject* handle = nullptr;  // the pointer flap
  engine::Button* startButton = nullptr;
  engine::ParticleSystem* happyParticle = nullptr;
  engine::AudioSource* beepAudio = nullptr;
  engine::AudioSource* winAudio = nullptr;
  bool reverseWheelRotation = false;
  bool reverseHandleRotation = false;
  float spinSpeed = 400.0f;    // degrees per second
  float minSpinSpeed = 40.0f;  // degrees per second at the stop
  std::int32_t spinRounds = 7;
  bool isSpinning = false;
  bool isSpinningFianl = false;
  float itemDegree = 0.0f;
  std::int32_t mSpinCount = 0;
  float rotationSpin = 0.0f;  // degrees, from 0 down to above -360
  bool tickSFXPlayed = false;
  float finalRotation = 0.0f;
  bool sorry = false;  // the last result was the no-prize slice
  std::int32_t selectedItem = 0;

  virtual void OnFinishedSpin();
  virtual void OnSpinButtonClick();
  // Draws a slice and starts turning; false when the wheel refuses (too few slices or rounds, a speed
  // that is not above 0, or weights that add up to 0).
  bool Spin();
  // The slice a uniform draw r (0..999) lands on with these weights; -1 when they add up to 0.
  static int draw(const std::vector<SpinItem>& items, int r);
  void showresult();
  bool IsWheelSpinning() const { return isSpinning || isSpinningFianl; }
  void AdjustHandleRotation();

  ~SpinWheelManager() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  bool spin_granted() const;
  void set_wheel_angle();
};

}  // namespace game
