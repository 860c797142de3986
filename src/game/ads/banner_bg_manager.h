#pragma once
// Optional painter of labelled backgrounds behind the banners: while the controller exists and lets it
// (showBannerBackground), every interface redraw places each background whose size is above zero at
// the anchor the controller holds for that banner. Each texture is built once, 30 units wider and 20
// taller than its banner, in the background colour with a border.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "platform/ads/ad_types.h"

namespace platform {
class BannerView;
}

namespace game {

class BannerBgManager : public engine::Component {
 public:
  engine::Color bannerBgColor{0.1f, 0.1f, 0.1f, 1.0f};
  engine::Color borderColor = engine::Color::white;
  engine::Color labelColor = engine::Color::white;
  glm::vec2 bannerSize{0.0f, 0.0f};          // pixels; the plain banner's background
  glm::vec2 adaptiveBannerSize{0.0f, 0.0f};  // pixels; the adaptive banner's background
  glm::vec2 nativeSize{0.0f, 0.0f};          // pixels; the native ad's background
  glm::vec2 defaultBannerSize{960.0f, 150.0f};
  glm::vec2 defaultAdaptiveBannerSize{1080.0f, 170.0f};
  glm::vec2 defaultNativeSize{900.0f, 600.0f};
  bool showBannerBG = false;
  bool showAdaptiveBG = false;
  bool showNativeBG = false;
  int labelSize = 24;
  int nativeLabelSize = 32;
  glm::vec4 safeArea{0.0f, 0.0f, 0.0f, 0.0f};  // x, y, width, height in pixels; no size: the whole screen

  // A banner's size in pixels becomes its background's size (the texture is built anew).
  void SetBannerSize(const platform::BannerView& view);
  void SetAdaptivBannerSize(const platform::BannerView& view);
  void SetNativeSize(const platform::BannerView& view);
  void SetDefaultBannerSize();
  void SetDefaultAdaptiveBannerSize();
  void SetDefaultNativeSize();
  void DestroyBannerBG();
  void DestroyAdaptiveBannerBG();
  void DestroyNativeG();

  // What the last redraw drew, one line each: "AD 990x170 at (45, 1750)".
  const std::vector<std::string>& drawn() const { return drawn_; }

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void late_update() override;

 private:
  struct Texture {
    glm::vec2 size;
    engine::Color fill;
    engine::Color border;
  };
  void draw(std::optional<Texture>& texture, const glm::vec2& banner, platform::AdPosition anchor,
            const char* label);

  std::optional<Texture> banner_texture_;
  std::optional<Texture> adaptive_texture_;
  std::optional<Texture> native_texture_;
  std::vector<std::string> drawn_;
};

}  // namespace game
