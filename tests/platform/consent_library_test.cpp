/*
 * Checks the consent library's status updates and its form loading and showing, with the outcome
 * of each chosen through its setters. A test sets the wanted status or form behaviour, makes the
 * request and reads the result at once, since the answers come before the calls return. An empty
 * optional error means success, so results that must prove an answer came start out as a made-up
 * error. The library is a single shared instance, and for that reason it is reset around each test
 * and again for each table row.
 */
#include "platform/consent/consent_library.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::ConsentLibrary;
using platform::ConsentStatus;
using platform::DebugGeography;
using platform::FormBehaviour;
using platform::FormError;

// Without a run the library answers before each call returns.
class ConsentLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { library.reset(); }
  void TearDown() override { library.reset(); }

  static platform::ConsentRequestParameters request(DebugGeography geography, bool test_device) {
    platform::ConsentRequestParameters p;
    p.debug_settings.debug_geography = geography;
    // The geography only has an effect for a listed test device: eea gives required with this id
    // and not_required without it.
    if (test_device) p.debug_settings.test_device_hashed_ids = {"6F2B9C41-8D3E-4A57-B1C0-2E9D74A5F318"};
    return p;
  }
  std::optional<FormError> update(const platform::ConsentRequestParameters& p) {
    // Starts as an error so that a callback that is never called cannot pass for a successful
    // update, which is reported as nullopt.
    std::optional<FormError> seen = FormError{-1, "no answer"};
    library.update_consent_info(p, [&seen](std::optional<FormError> e) { seen = e; });
    return seen;
  }

  ConsentLibrary& library = ConsentLibrary::instance();
};

TEST_F(ConsentLibraryTest, TheStatusIsTheSettingOrWhatTheDebugGeographyMakesOfATestDevice) {
  struct Case {
    // When set, this is the status an update yields, whatever the geography or device; when
    // nullopt, the debug settings decide.
    std::optional<ConsentStatus> setting;
    DebugGeography geography;
    bool test_device;
    ConsentStatus status;
  };
  for (const Case& c : {
           Case{std::nullopt, DebugGeography::eea, true, ConsentStatus::required},
           Case{std::nullopt, DebugGeography::not_eea, true, ConsentStatus::not_required},
           Case{std::nullopt, DebugGeography::disabled, true, ConsentStatus::not_required},
           Case{std::nullopt, DebugGeography::eea, false, ConsentStatus::not_required},  // not a test device
           Case{ConsentStatus::obtained, DebugGeography::eea, true, ConsentStatus::obtained},
           Case{ConsentStatus::unknown, DebugGeography::eea, true, ConsentStatus::unknown},
           Case{ConsentStatus::required, DebugGeography::not_eea, false, ConsentStatus::required},
       }) {
    SCOPED_TRACE(static_cast<int>(c.status));
    library.reset();
    library.set_status(c.setting);
    // set_status() only prepares what the next update will find, so the status reads unknown even
    // when the setting is obtained.
    EXPECT_EQ(library.consent_status(), ConsentStatus::unknown);  // nothing known before an update
    EXPECT_EQ(update(request(c.geography, c.test_device)), std::nullopt);
    EXPECT_EQ(library.consent_status(), c.status);
  }
}

TEST_F(ConsentLibraryTest, AFailedUpdateReportsAnErrorAndKeepsTheLastKnownStatus) {
  library.set_status(ConsentStatus::obtained);
  ASSERT_EQ(update(request(DebugGeography::eea, true)), std::nullopt);
  // Differs from the status already known, so a failed update that took over the new setting would
  // show up as required below.
  library.set_status(ConsentStatus::required);
  library.set_update_fails(true);
  const auto error = update(request(DebugGeography::eea, true));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message, "The consent service could not be reached.");
  EXPECT_EQ(library.consent_status(), ConsentStatus::obtained);
  // The failed request is recorded along with the successful one.
  EXPECT_EQ(library.requests().size(), 2u);
  EXPECT_TRUE(library.requests().back().debug_settings.test_device_hashed_ids.size() == 1);
}

TEST_F(ConsentLibraryTest, TheFormLoadsAndShowsAsTheSettingSays) {
  struct Case {
    FormBehaviour behaviour;
    // Available does not promise a form: load_error and load_empty both report true and then
    // deliver none.
    bool available;
    bool form;
    std::string load_error;
    std::string show_error;  // when a form was loaded
  };
  for (const Case& c : {
           Case{FormBehaviour::available, true, true, "", ""},
           Case{FormBehaviour::missing, false, false, "No consent form is available.", ""},
           Case{FormBehaviour::load_error, true, false, "The consent form could not be loaded.", ""},
           Case{FormBehaviour::show_error, true, true, "", "The consent form could not be shown."},
           Case{FormBehaviour::load_empty, true, false, "", ""},
       }) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    library.reset();
    library.set_form(c.behaviour);
    EXPECT_EQ(library.is_consent_form_available(), c.available);
    std::shared_ptr<platform::ConsentForm> form;
    std::optional<FormError> load_error;
    library.load_form([&](std::shared_ptr<platform::ConsentForm> f, std::optional<FormError> e) {
      form = std::move(f);
      load_error = e;
    });
    EXPECT_EQ(form != nullptr, c.form);
    // For load_empty both the form and the error are empty, so a caller cannot take a missing
    // error to mean that it has a form.
    EXPECT_EQ(load_error ? load_error->message : "", c.load_error);
    if (!form) continue;
    // Overwritten by the answer; if show() never called back, the row would fail with "no answer".
    std::optional<FormError> show_error = FormError{-1, "no answer"};
    form->show([&](std::optional<FormError> e) { show_error = e; });
    EXPECT_EQ(show_error ? show_error->message : "", c.show_error);
    // The reset at the top of the row clears the count, so it is 1 after a successful show and 0
    // after a failed one.
    EXPECT_EQ(library.forms_shown(), c.show_error.empty() ? 1 : 0);
  }
}

}  // namespace
