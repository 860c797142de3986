/*
 * Walks the consent flow as a chain of callbacks: start requests the consent information,
 * OnConsentInfoUpdated decides whether a form is needed, OnFormLoaded shows it and OnFormDismissed
 * saves the result. Errors and skipped steps leave the chain early through Proceed, which starts
 * the timed scene change. The completions are wrapped by post_ and run from the main-thread queue,
 * so the handlers can use preferences and coroutines directly.
 */
#include "game/startup/gdpr_script.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/task.h"
#include "game/state/pref_keys.h"

namespace game {

using platform::ConsentLibrary;
using platform::FormError;

void GDPRScript::start() {
  platform::ConsentRequestParameters request;
  request.tag_for_under_age_of_consent = false;
  request.debug_settings.debug_geography = platform::DebugGeography::eea;
  request.debug_settings.test_device_hashed_ids = {testDeviceHashedId};
  // The lambda holds a bare this pointer; going through post_ is what ties the callback to the
  // script's lifetime, so later callbacks need the same wrapping.
  ConsentLibrary::instance().update_consent_info(
      request, post_.bind(engine().main_thread())
                   .wrap<std::optional<FormError>>(
                       [this](std::optional<FormError> error) { OnConsentInfoUpdated(error); }));
}

// The order of the checks matters: the status is read only after an update without error, and the
// saved answer is tested before a form is asked for.
void GDPRScript::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  if (error) {
    engine().log().error("Consent Info Update Error: " + error->message);
    Proceed(kProceedSeconds);
    return;
  }
  ConsentLibrary& library = ConsentLibrary::instance();
  isGdprRequired = library.consent_status() == platform::ConsentStatus::required;
  if (!isGdprRequired) {
    engine().log().info("GDPR not required. Proceeding...");
    Proceed(kProceedSeconds);
    return;
  }
  // Only the value 1 skips the form; any other stored value goes on to it.
  if (engine().prefs().get_int(keys::ConsentGiven) == 1) {
    engine().log().info("Consent already given. Proceeding...");
    Proceed(kProceedSeconds);
    return;
  }
  if (!library.is_consent_form_available()) {
    engine().log().warning("Consent form not available. Proceeding...");
    Proceed(kAfterFormFailureSeconds);
    return;
  }
  library.load_form(
      post_.bind(engine().main_thread())
          .wrap<std::shared_ptr<platform::ConsentForm>, std::optional<FormError>>(
              [this](std::shared_ptr<platform::ConsentForm> form, std::optional<FormError> load_error) {
                OnFormLoaded(std::move(form), load_error);
              }));
}

// The error is tested first, so the form pointer is looked at only after a load that reported
// none.
void GDPRScript::OnFormLoaded(std::shared_ptr<platform::ConsentForm> form,
                              const std::optional<FormError>& error) {
  if (error) {
    engine().log().error("Consent Form Load Error: " + error->message);
    Proceed(kAfterFormFailureSeconds);
    return;
  }
  if (!form) {
    // A load that brings neither a form nor an error has nothing to show; the chain must not stop here.
    engine().log().warning("Consent form not available. Proceeding...");
    Proceed(kAfterFormFailureSeconds);
    return;
  }
  // The member takes ownership before show is called, so the form outlives this function while it
  // is on screen.
  _consentForm = std::move(form);
  if (!isGdprRequired) return;
  _consentForm->show(post_.bind(engine().main_thread())
                         .wrap<std::optional<FormError>>(
                             [this](std::optional<FormError> show_error) { OnFormDismissed(show_error); }));
}

// The saved flag means that the form closed without an error. A failed show leaves it unset, so a
// later launch can try the form again.
void GDPRScript::OnFormDismissed(const std::optional<FormError>& error) {
  if (error) {
    engine().log().error("Consent Form Show Error: " + error->message);
    Proceed(kAfterFormFailureSeconds);
    return;
  }
  engine().prefs().set_int(keys::ConsentGiven, 1);
  // Flushed at once, before the scene change is scheduled, so the answer does not wait for a later
  // save.
  engine().prefs().flush();
  engine().log().info("Consent given. Proceeding...");
  Proceed(kProceedSeconds);
}

void GDPRScript::Proceed(double seconds) {
  start_coroutine(LoadNextScene(seconds));
}

engine::Task GDPRScript::LoadNextScene(double seconds) {
  // Real time keeps the wait independent of the game clock. The scene name is read after the wait,
  // so the value it has then counts.
  co_await engine::wait_realtime(seconds);
  engine().load_scene(nextSceneName);
}

const engine::ClassInfo& GDPRScript::info() {
  using G = GDPRScript;
  static const engine::ClassInfo ci =
      engine::ClassBuilder<G>("GDPRScript")
          .field("_consentForm", [](const G& g) { return std::string(g._consentForm ? "loaded" : "none"); })
          .field("nextSceneName", &G::nextSceneName)
          .field("isGdprRequired", &G::isGdprRequired)
          .field("testDeviceHashedId", &G::testDeviceHashedId)
          .build();
  return ci;
}

}  // namespace game
