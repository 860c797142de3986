#pragma once
// The consent management library, simulated: the consent-information update with its request
// parameters, the consent status, the form's availability, and loading and showing the form. Scripts set
// what the library decides; every completion arrives on the library's own thread (CallbackDelivery), one
// frame after the call. The simulated player closes a shown form at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/callback_delivery.h"

namespace platform {

enum class ConsentStatus : std::int32_t { unknown = 0, not_required = 1, required = 2, obtained = 3 };

enum class DebugGeography : std::int32_t { disabled = 0, eea = 1, not_eea = 2 };

struct ConsentDebugSettings {
  DebugGeography debug_geography = DebugGeography::disabled;
  // The devices the debug settings apply to.
  std::vector<std::string> test_device_hashed_ids;
};

struct ConsentRequestParameters {
  bool tag_for_under_age_of_consent = false;
  ConsentDebugSettings debug_settings;
};

struct FormError {
  int code = 0;
  std::string message;
};

class ConsentLibrary;

// A loaded form. Showing it completes when the player has closed it, with an error when it could not be
// shown.
class ConsentForm {
 public:
  explicit ConsentForm(ConsentLibrary& library) : library_(library) {}
  void show(std::function<void(std::optional<FormError>)> on_dismissed);

 private:
  ConsentLibrary& library_;
};

// What the simulated library does with the form once the update has said one is needed.
enum class FormBehaviour {
  available,   // loads and shows
  missing,     // no form is available
  load_error,  // loading fails
  show_error,  // loads, but showing fails
  load_empty,  // loading completes with neither a form nor an error
};

class ConsentLibrary {
 public:
  static ConsentLibrary& instance();

  // --- what the game calls ---
  void update_consent_info(const ConsentRequestParameters& parameters,
                           std::function<void(std::optional<FormError>)> on_updated);
  // As of the last successful update; unknown before one.
  ConsentStatus consent_status() const;
  bool is_consent_form_available() const;
  void load_form(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> on_loaded);

  // --- what the world decides (script settings); they hold for the life of the process ---
  // The status every update reports; nullopt: decided from the request, as the library would for a test
  // device (debug geography EEA: required, not EEA: not required; no test device or no debug geography:
  // not required, the simulated device being outside the EEA).
  void set_status(std::optional<ConsentStatus> status);
  void set_update_fails(bool fails);
  void set_form(FormBehaviour behaviour);

  // --- what tests see ---
  std::vector<ConsentRequestParameters> requests() const;
  int forms_shown() const;
  // Settings back to their defaults, records and the decided status cleared.
  void reset();

 private:
  friend class ConsentForm;
  void show_form(std::function<void(std::optional<FormError>)> on_dismissed);

  mutable std::mutex mutex_;   // completions run on the library's thread
  CallbackDelivery delivery_;  // answers the run in progress
  std::optional<ConsentStatus> configured_status_;
  bool update_fails_ = false;
  FormBehaviour form_ = FormBehaviour::available;
  ConsentStatus status_ = ConsentStatus::unknown;
  std::vector<ConsentRequestParameters> requests_;
  int forms_shown_ = 0;
};

}  // namespace platform
