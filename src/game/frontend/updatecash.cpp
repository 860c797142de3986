/*
 * Reads the stored Cash number from the preferences on every update and writes it into the linked
 * text, doing nothing while none is linked.
 */
#include "game/frontend/updatecash.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/state/pref_keys.h"

namespace game {

void updatecash::update() {
  if (coins) coins->text = std::to_string(engine().prefs().get_int(keys::Cash));
}

const engine::ClassInfo& updatecash::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<updatecash>("updatecash").field("coins", &updatecash::coins).build();
  return ci;
}

}  // namespace game
