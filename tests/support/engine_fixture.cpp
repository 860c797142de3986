/*
 * Builds Recorder's class information once, on first use, with label as its field.
 */
#include "support/engine_fixture.h"

namespace test_support {

const engine::ClassInfo& Recorder::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<Recorder>("Recorder").field("label", &Recorder::label_).build();
  return ci;
}

}  // namespace test_support
