/*
 * Registers the component's class name alone, with no operations or fields bound.
 */
#include "game/ads/open_app_test.h"

namespace game {

const engine::ClassInfo& OpenAPPTest::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<OpenAPPTest>("OpenAPPTest").build();
  return ci;
}

}  // namespace game
