#include "game/ads/secondary_listener_bridge.h"

namespace game {

using platform::SecondaryInitError;
using platform::SecondaryLoadError;
using platform::SecondaryShowError;
using platform::ShowCompletionState;

void SecondaryListenerBridge::OnInitializationComplete() {
  poster_.wrap<>([t = target_] { t->OnInitializationComplete(); })();
}

void SecondaryListenerBridge::OnInitializationFailed(SecondaryInitError error, const std::string& message) {
  poster_.wrap<SecondaryInitError, std::string>([t = target_](SecondaryInitError e, const std::string& m) {
    t->OnInitializationFailed(e, m);
  })(error, message);
}

void SecondaryListenerBridge::OnAdLoaded(const std::string& placement) {
  poster_.wrap<std::string>([t = target_](const std::string& p) { t->OnAdLoaded(p); })(placement);
}

void SecondaryListenerBridge::OnAdFailedToLoad(const std::string& placement, SecondaryLoadError error,
                                               const std::string& message) {
  poster_.wrap<std::string, SecondaryLoadError, std::string>(
      [t = target_](const std::string& p, SecondaryLoadError e, const std::string& m) {
        t->OnAdFailedToLoad(p, e, m);
      })(placement, error, message);
}

void SecondaryListenerBridge::OnShowFailure(const std::string& placement, SecondaryShowError error,
                                            const std::string& message) {
  poster_.wrap<std::string, SecondaryShowError, std::string>(
      [t = target_](const std::string& p, SecondaryShowError e, const std::string& m) {
        t->OnShowFailure(p, e, m);
      })(placement, error, message);
}

void SecondaryListenerBridge::OnShowStart(const std::string& placement) {
  poster_.wrap<std::string>([t = target_](const std::string& p) { t->OnShowStart(p); })(placement);
}

void SecondaryListenerBridge::OnShowClick(const std::string& placement) {
  poster_.wrap<std::string>([t = target_](const std::string& p) { t->OnShowClick(p); })(placement);
}

void SecondaryListenerBridge::OnShowComplete(const std::string& placement, ShowCompletionState state) {
  poster_.wrap<std::string, ShowCompletionState>([t = target_](const std::string& p, ShowCompletionState s) {
    t->OnShowComplete(p, s);
  })(placement, state);
}

}  // namespace game
