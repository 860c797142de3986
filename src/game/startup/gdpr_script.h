#pragma once
// The consent step of the start-up chain: at its scene's first frame it asks the consent library for the
// consent information and, when consent is required and the form was never closed here before, shows
// the consent form. Whatever happens, it loads `nextSceneName` after a short wait of real time; the
// consent library's completions are carried over to the frame thread first.
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/frame_post.h"
#include "platform/consent/consent_library.h"

namespace game {

class GDPRScript : public engine::Component {
 public:
  static constexpr const char* ConsentGivenKey = "ConsentGiven";

  std::shared_ptr<platform::ConsentForm> _consentForm;  // kept once loaded
  std::string nextSceneName;
  bool isGdprRequired = false;
  // The consent request's test device (configuration, a hashed device identifier in GUID form).
  std::string testDeviceHashedId;

  // Real-time waits before the next scene: after a failure of the form, and otherwise.
  static constexpr double kAfterFormFailureSeconds = 4.0;
  static constexpr double kProceedSeconds = 0.1;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;

 private:
  void OnConsentInfoUpdated(const std::optional<platform::FormError>& error);
  void OnFormLoaded(std::shared_ptr<platform::ConsentForm> form,
                    const std::optional<platform::FormError>& error);
  void OnFormDismissed(const std::optional<platform::FormError>& error);
  void Proceed(double seconds);
  engine::Task LoadNextScene(double seconds);

  engine::FramePost post_;  // answers reach this script only while it lives
};

}  // namespace game
