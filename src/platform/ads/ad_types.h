#pragma once
// Values the primary ad network hands to and takes from the game: formats, banner sizes and anchors,
// requests, paid values, rewards, errors and response information.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/screen.h"
#include "engine/value.h"

namespace platform {

enum class AdFormat { interstitial, rewarded, rewarded_interstitial, app_open };

// The seven banner anchors, numbered as the network numbers them.
enum class AdPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
const engine::EnumInfo& enum_info(AdPosition);

// What the platform reports when the application changes state.
enum class AppState : std::int32_t { Background = 0, Foreground = 1 };
const engine::EnumInfo& enum_info(AppState);

// A banner size in the network's density-independent units.
struct AdSize {
  enum class Kind { standard, smart, medium_rectangle, adaptive, custom };
  Kind kind = Kind::custom;
  int width = 0;
  int height = 0;

  static AdSize banner() { return {Kind::standard, 320, 50}; }
  static AdSize medium_rectangle() { return {Kind::medium_rectangle, 300, 250}; }
  // Full width of the screen; the height the network picks for phones.
  static AdSize smart_banner(int screen_width_dp) { return {Kind::smart, screen_width_dp, 50}; }
  // The anchored adaptive size for the current orientation at `width_dp`, on a screen `height_dp` high.
  static AdSize anchored_adaptive(int width_dp, int height_dp);

  bool operator==(const AdSize&) const = default;
  engine::Value to_value() const;  // "320x50", "smart 360x50", ...
};

// The default request: no keywords, extras or targeting.
struct AdRequest {};

// A paid event: an amount in micro-units of the currency.
struct AdValue {
  std::int64_t value_micros = 0;
  std::string currency_code;
};

struct Reward {
  double amount = 0.0;
  std::string type;
};

// Why a load failed (text form used in log lines).
struct LoadAdError {
  int code = 0;
  std::string message;
  std::string to_string() const;
};

// Why a full-screen ad failed to open.
struct AdError {
  int code = 0;
  std::string message;
  std::string to_string() const;
};

struct ResponseInfo {
  std::string response_id;
  std::string to_string() const;
};

// Error codes of the simulated network.
namespace ad_error_codes {
inline constexpr int internal = 0;
inline constexpr int invalid_request = 1;
inline constexpr int network = 2;
inline constexpr int no_fill = 3;
inline constexpr int not_ready = 4;
inline constexpr int open_refused = 5;
}  // namespace ad_error_codes

// Screen pixels per density-independent unit: the points of the screen's phone column.
double density(const engine::Screen& screen);
// Where a banner of `size` sits at `anchor` on a screen `area` wide and high: its top-left corner,
// pixels from the screen's top-left corner.
glm::vec2 banner_top_left(AdPosition anchor, glm::vec2 size, glm::vec2 area);
// A banner of `size_px` at `anchor` inside the screen's phone column, as the engine places screen
// rectangles (pixels from the bottom-left corner).
engine::ScreenRect banner_rect(AdPosition anchor, glm::vec2 size_px, const engine::Screen& screen);

}  // namespace platform
