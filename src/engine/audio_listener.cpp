/*
 * Offers the enabled state for inspection through a class description built once, on the first
 * call.
 */
#include "engine/audio_listener.h"

namespace engine {

const ClassInfo& AudioListener::info() {
  static const ClassInfo ci = ClassBuilder<AudioListener>("AudioListener")
                                  .field("enabled", [](const AudioListener& l) { return l.enabled(); })
                                  .build();
  return ci;
}

}  // namespace engine
