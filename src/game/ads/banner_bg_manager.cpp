/*
 * Works out a backing rectangle for up to three banners and records each as a line of text in
 * drawn_. The setters store a size and drop the cached texture; late_update then decides which
 * sizes are shown, and draw() builds a missing texture and places it. The controller supplies the
 * on/off switch and two of the anchors, so without it nothing is recorded.
 */
#include "game/ads/banner_bg_manager.h"

#include <cmath>

#include "engine/engine.h"
#include "game/ads/ads_manager.h"
#include "platform/ads/banner_view.h"

namespace game {

namespace {
constexpr float kExtraWidth = 30.0f;
constexpr float kExtraHeight = 20.0f;

// Both sides must be positive: 960x0 counts as not shown, as does the initial 0x0.
bool shown(const glm::vec2& size) {
  return size.x > 0.0f && size.y > 0.0f;
}

// Rounds to the nearest whole pixel, halves away from zero, so 44.5 is written as 45.
long px(float v) {
  return std::lround(static_cast<double>(v));
}
}  // namespace

// The texture has to go whenever the size changes, because draw() reuses a cached one without
// comparing sizes.
void BannerBgManager::SetBannerSize(const platform::BannerView& view) {
  bannerSize = {view.width_px(), view.height_px()};
  banner_texture_.reset();
}

void BannerBgManager::SetAdaptivBannerSize(const platform::BannerView& view) {
  adaptiveBannerSize = {view.width_px(), view.height_px()};
  adaptive_texture_.reset();
}

void BannerBgManager::SetNativeSize(const platform::BannerView& view) {
  nativeSize = {view.width_px(), view.height_px()};
  native_texture_.reset();
}

void BannerBgManager::SetDefaultBannerSize() {
  bannerSize = defaultBannerSize;
  banner_texture_.reset();
}

void BannerBgManager::SetDefaultAdaptiveBannerSize() {
  adaptiveBannerSize = defaultAdaptiveBannerSize;
  adaptive_texture_.reset();
}

void BannerBgManager::SetDefaultNativeSize() {
  nativeSize = defaultNativeSize;
  native_texture_.reset();
}

// Only the cached texture goes. bannerSize stays, so while it is above zero the next enabled
// redraw builds the texture again.
void BannerBgManager::DestroyBannerBG() {
  banner_texture_.reset();
}
void BannerBgManager::DestroyAdaptiveBannerBG() {
  adaptive_texture_.reset();
}
void BannerBgManager::DestroyNativeG() {
  native_texture_.reset();
}

void BannerBgManager::late_update() {
  // Cleared before the checks, so drawn() is empty rather than stale while backgrounds are
  // switched off.
  drawn_.clear();
  const AdsManager* ads = AdsManager::Instance;
  if (!ads || !ads->showBannerBackground) return;
  // These flags are results, worked out from the sizes on each enabled redraw, so a value set from
  // outside does not last. After the early return above they keep their previous values.
  showBannerBG = shown(bannerSize);
  showAdaptiveBG = shown(adaptiveBannerSize);
  showNativeBG = shown(nativeSize);
  if (showBannerBG) draw(banner_texture_, bannerSize, ads->smallBanneradPosition, "AD");
  if (showAdaptiveBG) draw(adaptive_texture_, adaptiveBannerSize, ads->adeptiveBanneradPosition, "AD");
  if (showNativeBG) draw(native_texture_, nativeSize, platform::AdPosition::Center, "ADVERTISEMENT");
}

void BannerBgManager::draw(std::optional<Texture>& texture, const glm::vec2& banner,
                           platform::AdPosition anchor, const char* label) {
  // Size and colours are fixed when the texture is built, so a later colour change shows only
  // after a reset. A 960x150 banner gives a 990x170 texture.
  if (!texture) texture = Texture{banner + glm::vec2(kExtraWidth, kExtraHeight), bannerBgColor, borderColor};
  glm::vec2 area{static_cast<float>(engine().screen().width()),
                 static_cast<float>(engine().screen().height())};
  glm::vec2 origin{0.0f, 0.0f};
  // A safe area counts only when its width and height are both above zero. The anchor is resolved
  // inside it and its corner added afterwards, so an area of (0, 80, 1080, 1760) adds 80 to y.
  if (safeArea.z > 0.0f && safeArea.w > 0.0f) {
    origin = {safeArea.x, safeArea.y};
    area = {safeArea.z, safeArea.w};
  }
  const glm::vec2 at = origin + platform::banner_top_left(anchor, texture->size, area);
  drawn_.push_back(std::string(label) + " " + std::to_string(px(texture->size.x)) + "x" +
                   std::to_string(px(texture->size.y)) + " at (" + std::to_string(px(at.x)) + ", " +
                   std::to_string(px(at.y)) + ")");
}

const engine::ClassInfo& BannerBgManager::info() {
  using B = BannerBgManager;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<B>("BannerBgManager")
          .op("SetDefaultBannerSize", &B::SetDefaultBannerSize)
          .op("SetDefaultAdaptiveBannerSize", &B::SetDefaultAdaptiveBannerSize)
          .op("SetDefaultNativeSize", &B::SetDefaultNativeSize)
          .op("DestroyBannerBG", &B::DestroyBannerBG)
          .op("DestroyAdaptiveBannerBG", &B::DestroyAdaptiveBannerBG)
          .op("DestroyNativeG", &B::DestroyNativeG)
          .field("bannerBgColor", &B::bannerBgColor)
          .field("borderColor", &B::borderColor)
          .field("labelColor", &B::labelColor)
          .field("bannerSize", &B::bannerSize)
          .field("adaptiveBannerSize", &B::adaptiveBannerSize)
          .field("nativeSize", &B::nativeSize)
          .field("showBannerBG", &B::showBannerBG)
          .field("showAdaptiveBG", &B::showAdaptiveBG)
          .field("showNativeBG", &B::showNativeBG)
          .field("labelSize", &B::labelSize)
          .field("nativeLabelSize", &B::nativeLabelSize)
          .field("safeArea",
                 [](const B& b) {
                   // Scripts read the area as four floats in the order x, y, width, height.
                   return std::vector<float>{b.safeArea.x, b.safeArea.y, b.safeArea.z, b.safeArea.w};
                 })
          .field("drawn", [](const B& b) { return b.drawn(); })
          .build();
  return ci;
}

}  // namespace game
