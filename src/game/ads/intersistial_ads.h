#pragma once
// Placement component: an interstitial every time its screen is enabled.
#include "engine/component.h"

namespace game {

class IntersistialAds : public engine::Component {
 public:
  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
};

}  // namespace game
