#pragma once
// Reads the frame as a person checking legibility would: every text that shows (not hidden under an
// opaque surface drawn after it) is at least a minimum height, stays inside its rectangle and does not
// overlap another text that shows; no picture is a stand-in for missing art. Draws the frame offscreen
// at the engine's screen size; changes nothing in the game.
#include <string>
#include <vector>

#include "front/drawn_frame.h"

namespace engine {
class Engine;
}

namespace front {

class TextAudit {
 public:
  static constexpr int kMinPixels = 12;

  // One line per problem, in drawing order; empty when the frame reads well. Throws std::runtime_error
  // when the frame cannot be drawn.
  static std::vector<std::string> check(const engine::Engine& engine, int min_px = kMinPixels);
  // The same over a recorded frame.
  static std::vector<std::string> check(const DrawnFrame& frame, int min_px = kMinPixels);
};

}  // namespace front
