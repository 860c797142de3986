#pragma once
// Places the scene builders share, as fractions of the parent's rectangle (see engine::WidgetPlace).
#include "engine/widget_place.h"

namespace game::ui_places {

constexpr engine::WidgetPlace kFill{0.0f, 0.0f, 1.0f, 1.0f};

// The ads a phone shows over the canvas, as fractions of the shortest column (9:16, 640 points high):
// the adaptive banner along the bottom is at most 65 points high, the big banner of the race's panels
// 250 points from the bottom-left corner. Whatever a player must press stays clear of them.
constexpr float kAboveBanner = 0.11f;
constexpr float kAboveBigBanner = 0.42f;
// A panel shown with the big banner sits in the band above it.
constexpr engine::WidgetPlace kOverBigBanner{0.04f, kAboveBigBanner, 0.96f, 0.96f};
// A full-height menu panel stops above the bottom banner.
constexpr engine::WidgetPlace kTallPanel{0.03f, kAboveBanner, 0.97f, 0.97f};

// Top bar of every menu screen: back on the left, coins on the right.
constexpr engine::WidgetPlace kBack{0.02f, 0.915f, 0.24f, 0.985f};
constexpr engine::WidgetPlace kCoins{0.62f, 0.92f, 0.96f, 0.98f, 1.0f};

// A panel's question or notice, across its middle.
constexpr engine::WidgetPlace kMessage{0.05f, 0.45f, 0.95f, 0.7f};
// A loading notice: a strip along the bottom of what it covers.
constexpr engine::WidgetPlace kLoadingStrip{0.0f, 0.0f, 1.0f, 0.3f};

}  // namespace game::ui_places
