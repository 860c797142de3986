#pragma once
// The content folder the game ships, loaded once per test program: loading and validating every file
// for each test would cost more than most tests do.
#include "game/content/content.h"

namespace test_support {

inline const game::Content& shipped_content() {
  static const game::Content content = game::Content::load(RACER_TEST_CONTENT);
  return content;
}

}  // namespace test_support
