#pragma once
// Holds the ad overlays of a scene for others to find; no behaviour of its own.
#include "engine/component.h"
#include "engine/game_object.h"

namespace game {

class AdBreaks : public engine::Component {
 public:
  static AdBreaks* instance;  // registered on creation
  engine::GameObject* AdsBreak = nullptr;
  engine::GameObject* Adsfeature = nullptr;
  engine::GameObject* Adsreward = nullptr;
  engine::GameObject* BigBannerLoading = nullptr;

  ~AdBreaks() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override { instance = this; }
  void on_destroy() override;
};

}  // namespace game
