#pragma once
// The reward-wheel panel around the wheel: the grant flag, the 24-hour cooldown and its countdown, the
// hand hint, the result panel and the back action.
//
// A spin can be taken while the panel holds a granted spin (`ispining`): when the reward is due, or after
// the rewarded spin (`watchtospin`). Taking it records the next due time. While the reward is not due and
// nothing was granted, the spin control is shown but cannot be pressed and the watch control offers the
// rewarded spin; when the due time passes, the panel grants a spin again.
#include <cstdint>
#include <string>

#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace game {

class spintimer : public engine::Component {
 public:
  static spintimer* instance;  // registered on its first frame

  static constexpr std::int64_t kCooldownSeconds = 1440 * 60;

  engine::SceneObject* spinButton = nullptr;
  engine::SceneObject* watchadforspin = nullptr;
  engine::SceneObject* arrow = nullptr;  // the hand hint
  engine::SceneObject* congratspanel = nullptr;
  engine::SceneObject* confetti = nullptr;
  engine::Button* backbutton = nullptr;
  engine::Text* timeText = nullptr;
  engine::Text* coinstext = nullptr;
  engine::AudioSource* audioSource = nullptr;  // the panel's music
  bool ispining = true;                        // a spin is granted: taking it records the next due time

  void onclick();
  void CheckTimer();
  void watchtospin();
  // 2 s of game time, then the result panel.
  engine::Task wiatforpanle();
  void panelon();
  void soundmainmenu();
  void backon();
  void Backtomenu() {}

  // "Wait For Reward \n" and the hours (whole days left out), minutes and seconds still to wait.
  static std::string countdown_text(std::int64_t remaining_seconds);

  ~spintimer() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void start() override;
  void on_destroy() override;

 private:
  engine::Task countdown(std::int64_t due);
  void restart_countdown(std::int64_t due);
  void show_controls();
  void show_collect();
};

}  // namespace game
