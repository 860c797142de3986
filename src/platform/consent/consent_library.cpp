/*
 * Decides the result of each consent call while the call is being made, under mutex_ and from the
 * script settings, then hands the callback to delivery_ to run later. The lock is released before
 * the hand-over, because without a run the callback runs before after() returns and may well call
 * back into the library. A successful update writes status_ at once, so consent_status() can show
 * the new value before on_updated has run. Loading and showing depend on form_ alone and leave
 * status_ untouched.
 */
#include "platform/consent/consent_library.h"

#include "platform/services/network_state.h"

namespace platform {

namespace {

constexpr double kAnswerLatency = 0.0;  // the next frame

// The debug geography counts only when the request lists at least one hashed id: eea with one id
// gives required, eea with an empty list gives not_required. The ids themselves are not compared
// with anything.
ConsentStatus decided_for(const ConsentRequestParameters& p) {
  const bool test_device = !p.debug_settings.test_device_hashed_ids.empty();
  return test_device && p.debug_settings.debug_geography == DebugGeography::eea ? ConsentStatus::required
                                                                                : ConsentStatus::not_required;
}

}  // namespace

ConsentLibrary& ConsentLibrary::instance() {
  static ConsentLibrary library;
  return library;
}

void ConsentLibrary::update_consent_info(const ConsentRequestParameters& parameters,
                                         std::function<void(std::optional<FormError>)> on_updated) {
  std::optional<FormError> error;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the outcome is known, so requests() lists failed updates too.
    requests_.push_back(parameters);
    // A failed update keeps the earlier status_. Otherwise a script-set status wins over
    // decided_for().
    if (update_fails_ || NetworkState::offline())
      error = FormError{2, "The consent service could not be reached."};
    else
      status_ = configured_status_.value_or(decided_for(parameters));
  }
  delivery_.after(kAnswerLatency, [on_updated = std::move(on_updated), error] { on_updated(error); });
}

ConsentStatus ConsentLibrary::consent_status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

bool ConsentLibrary::is_consent_form_available() const {
  std::lock_guard lock(mutex_);
  return form_ != FormBehaviour::missing;
}

void ConsentLibrary::load_form(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> on_loaded) {
  FormBehaviour behaviour;
  {
    std::lock_guard lock(mutex_);
    // Copied out so the rest runs unlocked; a later set_form() no longer changes this answer.
    behaviour = form_;
  }
  std::shared_ptr<ConsentForm> form;
  std::optional<FormError> error;
  switch (behaviour) {
    case FormBehaviour::available:
    // The form loads normally here; show_form() reads form_ again and raises the error itself.
    case FormBehaviour::show_error:
      form = std::make_shared<ConsentForm>(*this);
      break;
    case FormBehaviour::missing:
      error = FormError{1, "No consent form is available."};
      break;
    case FormBehaviour::load_error:
      error = FormError{3, "The consent form could not be loaded."};
      break;
    // Form and error both stay empty, so on_loaded must cope with a null form and no error.
    case FormBehaviour::load_empty:
      break;
  }
  delivery_.after(kAnswerLatency,
                  [on_loaded = std::move(on_loaded), form, error] { on_loaded(form, error); });
}

void ConsentForm::show(std::function<void(std::optional<FormError>)> on_dismissed) {
  library_.show_form(std::move(on_dismissed));
}

void ConsentLibrary::show_form(std::function<void(std::optional<FormError>)> on_dismissed) {
  std::optional<FormError> error;
  {
    std::lock_guard lock(mutex_);
    // Counted when showing is requested, before on_dismissed runs; a failed show is not counted.
    if (form_ == FormBehaviour::show_error)
      error = FormError{4, "The consent form could not be shown."};
    else
      ++forms_shown_;
  }
  delivery_.after(kAnswerLatency, [on_dismissed = std::move(on_dismissed), error] { on_dismissed(error); });
}

void ConsentLibrary::set_status(std::optional<ConsentStatus> status) {
  std::lock_guard lock(mutex_);
  configured_status_ = status;
}

void ConsentLibrary::set_update_fails(bool fails) {
  std::lock_guard lock(mutex_);
  update_fails_ = fails;
}

void ConsentLibrary::set_form(FormBehaviour behaviour) {
  std::lock_guard lock(mutex_);
  form_ = behaviour;
}

std::vector<ConsentRequestParameters> ConsentLibrary::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int ConsentLibrary::forms_shown() const {
  std::lock_guard lock(mutex_);
  return forms_shown_;
}

void ConsentLibrary::reset() {
  std::lock_guard lock(mutex_);
  configured_status_.reset();
  update_fails_ = false;
  form_ = FormBehaviour::available;
  status_ = ConsentStatus::unknown;
  requests_.clear();
  forms_shown_ = 0;
}

}  // namespace platform
