/*
 * Starts one coroutine that walks through three scene objects, showing and hiding them between
 * waits that run one after another, each counted from the end of the one before.
 */
#include "game/race/_3d_text.h"

namespace game {

void _3DText::start() {
  start_coroutine(sequence());
}

engine::Task _3DText::sequence() {
  // With waits of 1, 2 and 3 s, text1 shows at 1 s, text2 at 3 s and text3 at 6 s, and text3 hides
  // at 11.6 s.
  co_await engine::wait_seconds(waitTime1);
  show(text1, true);
  co_await engine::wait_seconds(waitTime2);
  show(text1, false);
  show(text2, true);
  co_await engine::wait_seconds(waitTime3);
  show(text1, false);
  show(text2, false);
  show(text3, true);
  co_await engine::wait_seconds(5.6);
  show(text3, false);
}

const engine::ClassInfo& _3DText::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<_3DText>("_3DText")
                                          .field("waitTime1", &_3DText::waitTime1)
                                          .field("waitTime2", &_3DText::waitTime2)
                                          .field("waitTime3", &_3DText::waitTime3)
                                          .field("text1", &_3DText::text1)
                                          .field("text2", &_3DText::text2)
                                          .field("text3", &_3DText::text3)
                                          .build();
  return ci;
}

}  // namespace game
