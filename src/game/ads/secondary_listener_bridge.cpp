/*
 * Turns each callback of the secondary ad network into one event value and sends it through the
 * frame poster. Every override fills in only what its callback supplies, then calls deliver, which
 * makes the change of thread. Placement, error and message stay empty where a callback has none,
 * and the completion state stays unknown except after a completed show.
 */
#include "game/ads/secondary_listener_bridge.h"

namespace game {

using Kind = SecondaryAdEvent::Kind;

// The posted callable captures a copy of the handler instead of this, so running it later needs
// nothing from the bridge itself. The event is moved in, so it carries its own strings across to
// the frame thread.
void SecondaryListenerBridge::deliver(SecondaryAdEvent event) {
  poster_.wrap<SecondaryAdEvent>([handler = handler_](const SecondaryAdEvent& e) { handler(e); })(
      std::move(event));
}

void SecondaryListenerBridge::OnInitializationComplete() {
  deliver({Kind::initialized, {}, {}, {}});
}

void SecondaryListenerBridge::OnInitializationFailed(platform::SecondaryInitError error,
                                                     const std::string& message) {
  deliver({Kind::initialization_failed, {}, platform::name_of(error), message});
}

void SecondaryListenerBridge::OnAdLoaded(const std::string& placement) {
  deliver({Kind::loaded, placement, {}, {}});
}

void SecondaryListenerBridge::OnAdFailedToLoad(const std::string& placement,
                                               platform::SecondaryLoadError error,
                                               const std::string& message) {
  deliver({Kind::load_failed, placement, platform::name_of(error), message});
}

void SecondaryListenerBridge::OnShowFailure(const std::string& placement, platform::SecondaryShowError error,
                                            const std::string& message) {
  deliver({Kind::show_failed, placement, platform::name_of(error), message});
}

void SecondaryListenerBridge::OnShowStart(const std::string& placement) {
  deliver({Kind::show_started, placement, {}, {}});
}

void SecondaryListenerBridge::OnShowClick(const std::string& placement) {
  deliver({Kind::show_clicked, placement, {}, {}});
}

void SecondaryListenerBridge::OnShowComplete(const std::string& placement,
                                             platform::ShowCompletionState state) {
  deliver({Kind::show_completed, placement, {}, {}, state});
}

}  // namespace game
