#pragma once
// Holds the ad overlays of a scene for others to find; no behaviour of its own.
#include "engine/component.h"
#include "engine/scene_object.h"

namespace game {

class AdBreaks : public engine::Component {
 public:
  static AdBreaks* instance;  // registered on creation
  engine::SceneObject* AdsBreak = nullptr;
  engine::SceneObject* Adsfeature = nullptr;
  engine::SceneObject* Adsreward = nullptr;
  engine::SceneObject* BigBannerLoading = nullptr;

  ~AdBreaks() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override { instance = this; }
  void on_destroy() override;
};

}  // namespace game
