#pragma once
// Hands the secondary network's callbacks, which arrive on the network's thread, to a listener on the
// frame thread. The network holds the bridge; the listener is reached only while its poster is live.
#include <string>

#include "game/ads/frame_poster.h"
#include "platform/ads/secondary_ad_listener.h"

namespace game {

class SecondaryListenerBridge : public platform::SecondaryAdListener {
 public:
  // `target` is called on the frame thread, and only while `poster` has not been revoked.
  SecondaryListenerBridge(platform::SecondaryAdListener& target, FramePoster poster)
      : target_(&target), poster_(std::move(poster)) {}

  void OnInitializationComplete() override;
  void OnInitializationFailed(platform::SecondaryInitError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, platform::SecondaryLoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placement, platform::SecondaryShowError error,
                     const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, platform::ShowCompletionState state) override;

 private:
  platform::SecondaryAdListener* target_;
  FramePoster poster_;
};

}  // namespace game
