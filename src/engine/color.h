#pragma once
// An RGBA colour with channels in 0..1. Equality allows a little rounding so that colours read back
// from "#RRGGBBAA" text compare equal to the ones they were written from.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color yellow;
  static const Color clear;

  friend bool operator==(const Color& x, const Color& y) {
    // One step of an 8-bit channel.
    constexpr float tolerance = 1.0f / 255.0f;
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance &&
           std::abs(x.b - y.b) <= tolerance && std::abs(x.a - y.a) <= tolerance;
  }

  // "#RRGGBBAA", upper case; channels are clamped to 0..1 first.
  std::string to_hex() const {
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
  }
  Value to_value() const { return Value(to_hex()); }

  // Accepts "#RRGGBB" (opaque) or "#RRGGBBAA", either case; nullopt for anything else.
  static std::optional<Color> parse(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float ch[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
      const int hi = hex_digit(text[1 + i * 2]);
      const int lo = hex_digit(text[2 + i * 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
  }

 private:
  static unsigned byte(float channel) {
    const float c = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<unsigned>(std::lround(c * 255.0f));
  }
  static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
