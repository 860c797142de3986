#pragma once
// What the secondary ad network calls back, on its own thread. One object may serve as initialisation,
// load and show listener; the network keeps it alive until its last callback has been delivered.
#include <string>

#include "platform/ads/secondary_ad_types.h"

namespace platform {

class SecondaryAdListener {
 public:
  virtual ~SecondaryAdListener() = default;
  virtual void OnInitializationComplete() {}
  virtual void OnInitializationFailed(SecondaryInitError /*error*/, const std::string& /*message*/) {}
  virtual void OnAdLoaded(const std::string& /*placement*/) {}
  virtual void OnAdFailedToLoad(const std::string& /*placement*/, SecondaryLoadError /*error*/,
                                const std::string& /*message*/) {}
  virtual void OnShowFailure(const std::string& /*placement*/, SecondaryShowError /*error*/,
                             const std::string& /*message*/) {}
  virtual void OnShowStart(const std::string& /*placement*/) {}
  virtual void OnShowClick(const std::string& /*placement*/) {}
  virtual void OnShowComplete(const std::string& /*placement*/, ShowCompletionState /*state*/) {}
};

}  // namespace platform
