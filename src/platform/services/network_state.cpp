/*
 * Reads reachability from the calling thread's run; without a run it reports false.
 */
#include "platform/services/network_state.h"

#include "engine/engine.h"

namespace platform {

bool NetworkState::offline() {
  engine::Engine* e = engine::Engine::current();
  return e && e->application().internet_reachability() == engine::Reachability::none;
}

}  // namespace platform
