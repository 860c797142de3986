#pragma once
// Hands the secondary network's callbacks, which arrive on the network's thread, to the frame thread as
// one SecondaryAdEvent each. This is the game's one listener of that network: the ad controller and the
// secondary presenter each handle the events in a single function. The network holds the bridge; the
// handler is reached only while its poster is live.
#include <functional>
#include <string>

#include "engine/frame_post.h"
#include "platform/ads/secondary_ad_listener.h"

namespace game {

struct SecondaryAdEvent {
  enum class Kind {
    initialized,
    initialization_failed,
    loaded,
    load_failed,
    show_failed,
    show_started,
    show_clicked,
    show_completed
  };
  Kind kind = Kind::initialized;
  std::string placement;
  std::string error;  // the error's name, for the failures
  std::string message;
  platform::ShowCompletionState state = platform::ShowCompletionState::unknown;
};

class SecondaryListenerBridge : public platform::SecondaryAdListener {
 public:
  using Handler = std::function<void(const SecondaryAdEvent&)>;

  // `handler` is called on the frame thread, and only while `poster` has not been revoked.
  SecondaryListenerBridge(Handler handler, engine::FramePost poster)
      : handler_(std::move(handler)), poster_(std::move(poster)) {}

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
  void deliver(SecondaryAdEvent event);

  Handler handler_;
  engine::FramePost poster_;
};

}  // namespace game
